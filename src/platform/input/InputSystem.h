#pragma once
// Pointer and keyboard state of one world, fed by injection: the window injects what the
// device reports, tests inject the same events by hand, and both look identical to game
// code. Events injected between frames (or during one) take effect at the next frame's
// input phase; they are applied in injection order, so a press and a release injected for
// the same frame give both "down" and "up" for that frame and "held" false after it.
//
// Pointers: ids 0 .. kMaxTouches-1 are touches: pointer 0 is the primary one (the left mouse
// button or the first finger), further fingers take the next free ids. The right and
// middle mouse buttons are the pointers kMouseRight and kMouseMiddle; they are not touches,
// so the UI does not route them. Positions are screen pixels, origin bottom-left.
//
// Main thread only. Nothing here allocates per frame once the event queue has grown to the
// largest burst seen.
#include <array>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace platform {

enum class PointerPhase : uint8_t { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;
};

class InputSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Input;
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseRight = kMaxTouches;
    static constexpr int kMouseMiddle = kMaxTouches + 1;
    static constexpr int kMaxPointers = kMaxTouches + 2;
    /// Pointer id of mouse button b (0 left, 1 right, 2 middle); -1 for other buttons.
    static constexpr int MouseButtonPointer(int b) {
        return b == 0 ? 0 : b == 1 ? kMouseRight : b == 2 ? kMouseMiddle : -1;
    }

    explicit InputSystem(World& world);

    // --- injection (window and tests) ---
    /// A pointer went down, moved or went up at position. Ids outside [0, kMaxPointers)
    /// are ignored. A Down for a pointer already held and an Up for one not held are
    /// dropped (devices repeat and lose events; state stays consistent).
    void InjectPointer(int pointerId, PointerPhase phase, Vec2 position);
    void InjectPointerDown(Vec2 position, int pointerId = 0) {
        InjectPointer(pointerId, PointerPhase::Down, position);
    }
    void InjectPointerMove(Vec2 position, int pointerId = 0) {
        InjectPointer(pointerId, PointerPhase::Move, position);
    }
    void InjectPointerUp(Vec2 position, int pointerId = 0) {
        InjectPointer(pointerId, PointerPhase::Up, position);
    }
    /// A key went down (true) or up (false). Key repeats (down while held) are dropped.
    void InjectKey(Key key, bool down);
    /// A controller was plugged in (true) or the last one taken away (false). Taking it
    /// away releases its buttons and centres its stick at the next frame.
    void InjectGamepadConnected(bool connected);
    /// A controller button went down or up. Repeats are dropped, as for keys.
    void InjectGamepadButton(GamepadButton b, bool down);
    /// The stick axis now reads value (clamped to -1..1); the next frame sees the last value.
    void InjectGamepadAxis(GamepadAxis a, float value);
    /// Releases every held key and pointer at the next frame (window focus lost).
    void ReleaseAll();

    // --- state of the current frame ---
    bool PointerHeld(int id) const;
    bool PointerDownThisFrame(int id) const;
    bool PointerUpThisFrame(int id) const;
    /// Last known position of the pointer (kept after release).
    Vec2 PointerPosition(int id) const;
    /// Touch pointers (ids below kMaxTouches) currently held.
    int heldTouchCount() const;
    bool KeyHeld(Key k) const;
    bool KeyDownThisFrame(Key k) const;
    bool KeyUpThisFrame(Key k) const;
    bool gamepadConnected() const { return padConnected_; }
    bool GamepadButtonHeld(GamepadButton b) const;
    bool GamepadButtonDownThisFrame(GamepadButton b) const;
    bool GamepadButtonUpThisFrame(GamepadButton b) const;
    float GamepadAxisValue(GamepadAxis a) const;
    /// Pointer events applied in this frame, in order (for pointer routing).
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

    /// Applies the queued events for the world's current frame. Runs once per frame (later
    /// calls in the same frame do nothing), so systems that need input first may call it
    /// themselves whatever their order in the input phase.
    void ProcessFrame(World& world);

    void Input(World& world) override { ProcessFrame(world); }

private:
    struct PointerState {
        bool held = false, down = false, up = false;
        Vec2 position;
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct QueuedKey {
        Key key;
        bool down;
    };

    std::array<PointerState, kMaxPointers> pointers_{};
    std::array<KeyState, kKeyCount> keys_{};
    // Held state as injection sees it, to drop repeats before they reach the queue.
    std::array<bool, kMaxPointers> queuedHeld_{};
    std::array<bool, kKeyCount> queuedKeyHeld_{};
    struct QueuedPad {
        GamepadButton button;
        bool down;
    };
    std::array<KeyState, kGamepadButtonCount> pad_{};
    std::array<bool, kGamepadButtonCount> queuedPadHeld_{};
    std::array<float, kGamepadAxisCount> axes_{};
    std::array<float, kGamepadAxisCount> queuedAxes_{};
    std::vector<QueuedPad> padQueue_;
    bool padConnected_ = false;
    bool queuedPadConnected_ = false;
    std::vector<PointerEvent> queue_;
    std::vector<QueuedKey> keyQueue_;
    std::vector<PointerEvent> frameEvents_;
    long processedFrame_ = -1;
};

}  // namespace platform
