#pragma once
// A box collider: `size` is the full size along the node's local axes before scaling.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Collider::Fields(f);
        f.Field("size", &BoxCollider::size);
    }
    ColliderShape WorldShape() const override;
};

}  // namespace platform
