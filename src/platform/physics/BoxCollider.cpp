#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"

namespace platform {

RR_REGISTER_COMPONENT(BoxCollider);

ColliderShape BoxCollider::WorldShape() const {
    return Memoized({center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}, [&] {
        const Node& n = transform();
        Vec3 s = Vec3::Scale(size, n.lossyScale());
        ColliderShape out;
        out.kind = ColliderShape::Kind::Box;
        out.center = n.TransformPoint(center);
        out.rotation = n.rotation();
        out.halfExtents = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
        return out;
    });
}

}  // namespace platform
