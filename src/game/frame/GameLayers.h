#pragma once
// Scene layers and tags the game relies on. Layer 8 carries every unit and is named "Enemy"
// because the area queries of the monster kits ask for units by that layer name; layer 9
// holds units hidden in grass (the player's camera leaves it out).
#include "platform/content/Assets.h"

namespace game {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kUnitLayer = 8;
inline constexpr int kGrassLayer = 9;
inline constexpr const char* kUnitTag = "unit";
inline constexpr const char* kObstacleTag = "obj";

/// Gives the game's layers their names; idempotent.
inline void RegisterGameLayers() {
    platform::Layers::SetName(kUnitLayer, "Enemy");
    platform::Layers::SetName(kGrassLayer, "Grass");
}

}  // namespace game
