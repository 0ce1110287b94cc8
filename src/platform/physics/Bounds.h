#pragma once
// An axis-aligned box in world space given by its centre and half size (extents).
#include "platform/math/Vec3.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis, never negative

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    /// True when p lies inside or on the boundary.
    bool Contains(Vec3 p) const {
        Vec3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
};

}  // namespace platform
