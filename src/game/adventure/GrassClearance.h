#pragma once
// Where monsters rise and where grass grows stay apart on the adventure map. A monster that
// rises inside a patch is hidden from its first step and, keeping near home, may never be
// seen again, so the hero in full auto has nothing to fight; and a unit standing in two
// patches at once loses track of the one it is really in. The map's validation calls these
// rules with the points and patches it has read.
//
// Both rules measure with kGrassClearance, more than the widest unit (its collider radius
// is at most 0.6): a unit standing on a spawn point touches no patch, and no unit touches
// two patches at once.
#include <array>
#include <string>
#include <vector>

namespace game {

inline constexpr float kGrassClearance = 1.25f;

/// A grass patch of a room layout: centre and size on the floor, from the room's centre.
struct GrassPatchArea {
    std::array<float, 2> at{};    // x, z
    std::array<float, 2> size{};  // width along x, depth along z
};

/// The grass patches of every room layout, in the record's order.
using LayoutGrass = std::vector<std::vector<GrassPatchArea>>;

/// Throws ContentError(file, where + ".layouts[L].grass[G]", ...) naming the spawn point
/// that stands inside the patch or nearer to it than kGrassClearance.
void CheckSpawnPointsClearOfGrass(const std::vector<std::array<float, 2>>& spawnPoints,
                                  const LayoutGrass& layouts, const std::string& file,
                                  const std::string& where);

/// Throws ContentError(file, where + ".layouts[L].grass[G]", ...) when the patch overlaps
/// an earlier patch of its layout or stands nearer to it than kGrassClearance.
void CheckGrassPatchesApart(const LayoutGrass& layouts, const std::string& file,
                            const std::string& where);

}  // namespace game
