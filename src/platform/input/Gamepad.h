#pragma once
// A game controller as the game reads it: four face buttons named by their place (South is
// the bottom one), the shoulders, start and back, and the left stick. One controller is read
// at a time (the window picks the first one connected and moves on to another when it is
// unplugged).
#include <cstdint>

namespace platform {

enum class GamepadButton : uint8_t {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    Count
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

/// Stick axes in -1..1; x to the right, y upwards (away from the player).
enum class GamepadAxis : uint8_t { LeftX, LeftY, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace platform
