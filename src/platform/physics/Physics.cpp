/*
 * Forwards the static queries to the physics system of the current world, looked up again on each
 * call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"

namespace platform {

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    World::Current().System<PhysicsSystem>().OverlapSphere(center, radius, layerMask, out);
    return out;
}

void Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                            std::vector<Collider*>& out) {
    World::Current().System<PhysicsSystem>().OverlapSphere(center, radius, layerMask, out);
}

// dir need not be unit length, as the system normalizes it. A zero dir or a maxDistance not above
// 0 gives false, and hit is written only on true.
bool Physics::Raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    return World::Current().System<PhysicsSystem>().Raycast(origin, dir, maxDistance, layerMask,
                                                            hit);
}

}  // namespace platform
