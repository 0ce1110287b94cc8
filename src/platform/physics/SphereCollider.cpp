#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"

namespace platform {

RR_REGISTER_COMPONENT(SphereCollider);

ColliderShape SphereCollider::WorldShape() const {
    return Memoized({center.x, center.y, center.z, radius, 0, 0, 0, 0}, [&] {
        const Node& n = transform();
        Vec3 s = n.lossyScale();
        float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        ColliderShape out;
        out.kind = ColliderShape::Kind::Sphere;
        out.center = n.TransformPoint(center);
        out.rotation = n.rotation();
        out.radius = std::fabs(radius) * k;
        return out;
    });
}

}  // namespace platform
