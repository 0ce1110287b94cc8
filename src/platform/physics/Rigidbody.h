#pragma once
// A rigid body makes the colliders of its object (and of its children that have no rigid
// body of their own) a moving body for the physics system.
//
//  - Kinematic (isKinematic): moved only by code through its node; the physics system
//    never moves it. Its colliders raise trigger calls with any other collider.
//  - Dynamic (not kinematic): each fixed step its velocity gains gravity (when useGravity),
//    the node moves by velocity * step, and it is pushed out of the solid (non-trigger)
//    colliders it overlaps, losing the velocity into them: it falls and rests on floors.
//    There is no rotation, friction or bounce; this is a trigger world, not a simulation.
//  - constraints: FreezePositionX/Y/Z keep that world coordinate as it is (the physics
//    system neither integrates nor pushes along it); FreezeRotation is accepted for
//    content compatibility (bodies never rotate anyway).
// A rigid body counts while it is active and enabled, like any component.
#include <cstdint>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class PhysicsSystem;

class Rigidbody : public Component {
public:
    enum : uint8_t {
        FreezeNone = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezePositionZ = 4,
        FreezePosition = 7,
        FreezeRotation = 8,
        FreezeAll = 15,
    };

    bool useGravity = true;
    bool isKinematic = false;
    uint8_t constraints = FreezeNone;
    /// World units per second; integrated for dynamic bodies only.
    Vec3 velocity{};

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints)
            .Field("velocity", &Rigidbody::velocity);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
};

}  // namespace platform
