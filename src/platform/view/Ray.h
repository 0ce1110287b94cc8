#pragma once
// A half-line in world space. direction is unit length when made by the camera.
#include "platform/math/Vec3.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
