#pragma once
// Game-facing input queries on the current world (see InputSystem for where the state comes
// from and when it changes). Values describe the current frame: "Down"/"Up" are true only
// in the frame the change was applied. Without a current world every query reads false,
// zero or (0, 0).
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace platform {

class Input {
public:
    /// button: 0 primary (left mouse / first finger), 1 right, 2 middle mouse button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Position of the primary pointer in screen pixels, origin bottom-left.
    static Vec2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    /// The game controller (see Gamepad.h); all false / 0 without one.
    static bool GetGamepadButtonDown(GamepadButton b);
    static bool GetGamepadButton(GamepadButton b);
    static bool GetGamepadButtonUp(GamepadButton b);
    static float GetGamepadAxis(GamepadAxis a);
    /// Number of touches held (fingers on the screen; with a mouse, 1 while the left
    /// button is held).
    static int touchCount();
};

}  // namespace platform
