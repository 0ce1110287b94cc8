/*
 * Ties a rigid body's enabled lifetime to its registration with the world's physics system.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

RR_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::OnEnable() {
    if (World* w = gameObject().world()) {
        system_ = &w->System<PhysicsSystem>();
        system_->Register(*this);
    }
}

void Rigidbody::OnDisable() {
    // The pointer saved by OnEnable is used here; it is null if no enable ever found a world.
    if (system_) system_->Unregister(*this);
}

}  // namespace platform
