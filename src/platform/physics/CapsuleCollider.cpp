#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"

namespace platform {

RR_REGISTER_COMPONENT(CapsuleCollider);

ColliderShape CapsuleCollider::WorldShape() const {
    return Memoized(
        {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0}, [&] {
            const Node& n = transform();
            Vec3 s = n.lossyScale();
            float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
            int axis = direction == 0 || direction == 2 ? direction : 1;
            float radial = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            ColliderShape out;
            out.kind = ColliderShape::Kind::Capsule;
            out.center = n.TransformPoint(center);
            out.rotation = n.rotation();
            out.axis = axis;
            out.radius = std::fabs(radius) * radial;
            out.halfSegment = std::max(0.0f, std::fabs(height) * sc[axis] * 0.5f - out.radius);
            return out;
        });
}

}  // namespace platform
