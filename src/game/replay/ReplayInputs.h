#pragma once
// The inputs the simulation takes, in the game's own terms, recorded and played back at the
// very place the game takes them: never pixels, so a replay plays the same at any screen
// size or layout.
//
// Two kinds. Polled inputs are read by the game's code each frame where it reads the device
// (the skill keys, the arrow keys and the controller, the pause key, the window's focus, a
// touch that resets the idle clock): the code asks Poll with what the device says, and while
// a replay plays it gets the recorded value instead. Routed inputs arrive through the UI's
// pointer routing (the stick, the skill buttons, every button action, a tap on a lobby
// unit): the game's entry opens a Routed scope with the input in game terms, which records
// it when the routing delivered it, and a replay hands the same input to the same entry
// right after the UI's routing, where the live one arrived. Lifecycle events (the app going
// to the background) come between frames and are played back between the same frames.
//
// A replay is exact because the simulation is: the same frames read the same inputs in
// the same order, so each read takes the next recorded input when it is its own.
#include <cstdint>

#include "platform/core/WorldSystem.h"
#include "platform/math/Vec2.h"

namespace platform {
class GameObject;
}

namespace game {

/// What an input is. Payloads are little-endian; the values are kept for good (files hold
/// them), new channels take new numbers.
enum class InputChannel : uint8_t {
    // Routed (played back right after the UI's routing):
    stickPress = 1,    // i32 pointer, f32 x, f32 y: the stick's base (canvas units; looks only)
    stickDrag = 2,     // i32 pointer, f32 x, f32 y: the deflection (before clamping to 1)
    stickRelease = 3,  // i32 pointer
    skillPress = 4,    // u8 slot 1..5, i32 pointer
    skillRelease = 5,  // u8 slot 1..5, i32 pointer
    uiAction = 6,      // action name, '\0', the target object's path (ObjectPath)
    lobbyPick = 7,     // the chosen lobby unit's path
    // Polled (read where the game reads the device):
    skillKeys = 32,    // u32 bits: key of slot i went down (bit i-1), up (bit i+4)
    padStick = 33,     // f32 x, f32 y: keys' or controller's wanted deflection
    padButtons = 34,   // u32 bits as skillKeys, the controller's buttons
    pauseKey = 35,     // u32 1: Escape, P or Back went down
    unfocused = 36,    // u32 1: the window does not have the input focus
    touch = 37,        // u32 1: the primary pointer went down, 3: on an auto button
    debugKey = 38,     // u32 1: F9 went down
    runSeedLow = 39,   // u32: low half of (the seed a run from the portal took + 1)
    runSeedHigh = 40,  // u32: its high half
    // Between frames (played back before the frame it preceded):
    lifecycle = 64,  // u8 AppEvent
};

class ReplayInputs {
public:
    /// Whether a replay plays the current world (its inputs come from the file).
    static bool replaying();
    /// A polled input: live, records `live` (unless 0) and returns it; replaying, returns the
    /// recorded value of this read (0 when none was recorded).
    static uint32_t Poll(InputChannel c, uint32_t live);
    static platform::Vec2 PollVec(InputChannel c, platform::Vec2 live);

    /// Opened by the game's entry for a routed input, around the work it does. Records the
    /// input when the UI's routing delivered it and no outer entry already did (a skill
    /// button passing its finger on to the stick is the button's input alone).
    class Routed {
    public:
        Routed(InputChannel c, const uint8_t* bytes, uint8_t size);
        ~Routed();
        Routed(const Routed&) = delete;
        Routed& operator=(const Routed&) = delete;
    };

    /// Writes an i32 pointer and the vector's two floats into out (12 bytes); returns out.
    static const uint8_t* Pack(uint8_t* out, int pointer, platform::Vec2 v);
    /// Writes a u8 slot and an i32 pointer into out (5 bytes); returns out.
    static const uint8_t* PackSlot(uint8_t* out, int slot, int pointer);

    /// Plays a recorded routed or between-frames input into the current world.
    static void Dispatch(InputChannel c, const uint8_t* bytes, uint8_t size);

    /// "Name/Child/Child#2": the object's place in the scene tree by names, with #k for the
    /// k-th of same-named siblings (roots in creation order). False when it does not fit.
    static bool ObjectPath(const platform::GameObject& o, char* out, size_t capacity);
    /// The object at such a path, or nullptr.
    static platform::GameObject* FindByPath(const char* path, size_t size);

    /// Starts listening to the UI's button actions (once per process).
    static void ListenToUiActions();
};

/// Plays a replay's routed inputs back right after the UI's routing (made by the player).
class ReplayFeed : public platform::WorldSystem {
public:
    static constexpr platform::SystemOrder kOrder = platform::SystemOrder::Ui;
    explicit ReplayFeed(platform::World& world) : world_(world) {}
    void Input(platform::World& world) override;

private:
    platform::World& world_;
};

}  // namespace game
