#pragma once
// Where monsters rise and where grass grows stay apart on the adventure map. A monster that
// rises inside a patch is hidden from its first step and, keeping near home, may never be
// seen again, so the hero in full auto has nothing to fight; and a unit standing in two
// patches at once loses track of the one it is really in. The map record's Validate calls
// these rules.
//
// Both rules measure with kGrassClearance, more than the widest unit (its collider radius
// is at most 0.6): a unit standing on a spawn point touches no patch, and no unit touches
// two patches at once.
#include <vector>

#include "game/adventure/AdMapRecord.h"
#include "platform/content/RecordChecks.h"
#include "platform/math/Vec2.h"

namespace game {

inline constexpr float kGrassClearance = 1.25f;

/// Fails at "layouts[L].grass[G]", naming the spawn point [x, z] that stands inside the
/// patch or nearer to it than kGrassClearance.
void CheckSpawnPointsClearOfGrass(const std::vector<platform::Vec2>& spawnPoints,
                                  const std::vector<RoomLayout>& layouts,
                                  const platform::RecordChecks& need);

/// Fails at "layouts[L].grass[G]" when the patch overlaps an earlier patch of its layout or
/// stands nearer to it than kGrassClearance.
void CheckGrassPatchesApart(const std::vector<RoomLayout>& layouts,
                            const platform::RecordChecks& need);

}  // namespace game
