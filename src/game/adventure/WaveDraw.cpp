/*
 * Maps a number to a wave table entry by running sums of the weights; Draw supplies that number at
 * random.
 */
#include "game/adventure/WaveDraw.h"

#include "platform/core/Random.h"

namespace game {

int WaveDraw::CountEnemyAll(const std::vector<SpawnEnemDate>& table) {
    int n = 0;
    for (const SpawnEnemDate& e : table) n += e.count;
    return n;
}

const SpawnEnemDate* WaveDraw::CountChangSpawnEnemDate(const std::vector<SpawnEnemDate>& table,
                                                       int id) {
    if (table.empty()) return nullptr;
    int a = 0;
    for (const SpawnEnemDate& e : table) {
        // Weights 2, 1 and 3 cover 0-1, 2 and 3-5, so id 2 fails 2 < 2 and picks the second entry.
        if (a <= id && id < a + e.count) return &e;
        a += e.count;
    }
    return &table.front();
}

const SpawnEnemDate* WaveDraw::Draw(const std::vector<SpawnEnemDate>& table, int countEnemyAll) {
    return CountChangSpawnEnemDate(table, platform::Random::Range(0, countEnemyAll));
}

}  // namespace game
