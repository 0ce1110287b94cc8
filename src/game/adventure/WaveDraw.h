#pragma once
// The weighted draw over a wave table: an entry covers `count` consecutive numbers of the
// draw range, so the chance of an entry is its weight over the table's total. Shared by
// the adventure scene and the arena so both draw a monster the same way.
#include <vector>

#include "game/adventure/SpawnEnemDate.h"

namespace game {

class WaveDraw {
public:
    /// Sum of the entries' weights: the size of the draw range.
    static int CountEnemyAll(const std::vector<SpawnEnemDate>& table);
    /// The entry for draw number id (0 <= id < CountEnemyAll): walking the table with a
    /// running start a, the first entry with a <= id < a + count. When no entry covers id,
    /// the first entry; nullptr only for an empty table.
    static const SpawnEnemDate* CountChangSpawnEnemDate(const std::vector<SpawnEnemDate>& table,
                                                        int id);
    /// One draw from the game's random stream; nullptr for an empty table.
    static const SpawnEnemDate* Draw(const std::vector<SpawnEnemDate>& table, int countEnemyAll);
};

}  // namespace game
