#pragma once
// A sphere collider of `radius` (before scaling by the node's largest scale axis).
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Collider::Fields(f);
        f.Field("radius", &SphereCollider::radius);
    }
    ColliderShape WorldShape() const override;
};

}  // namespace platform
