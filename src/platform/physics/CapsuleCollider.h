#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis of the node.
// `height` is the full length including both caps; a height below 2 * radius gives a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z; other values are read as y

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Collider::Fields(f);
        f.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }
    ColliderShape WorldShape() const override;
};

}  // namespace platform
