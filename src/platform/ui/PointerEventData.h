#pragma once
// What a UI control's pointer handlers receive. Handlers also run with nullptr when code
// presses or releases a control (keys, scene changes), so they test the pointer first.
// Owned by the UI system; valid for the duration of the handler call only.
#include "platform/math/Vec2.h"

namespace platform {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                   // see InputSystem: 0 is the primary pointer
    Vec2 position;                       // screen pixels, origin bottom-left
    Vec2 delta;                          // movement since the last event delivered to this pointer
    Vec2 pressPosition;                  // where the press began
    GameObject* pointerPress = nullptr;  // the control that received the press, if any
    bool dragging = false;               // the pointer moved while pressed
};

}  // namespace platform
