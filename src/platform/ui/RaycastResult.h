#pragma once
// One UI element under a screen point. Pointers are valid within the current call only.
#include "platform/math/Vec2.h"

namespace platform {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object carrying the graphic
    const Graphic* graphic = nullptr;
    int depth = 0;  // draw index: higher is drawn later (on top)
    Vec2 screenPosition;
};

}  // namespace platform
