#pragma once
// Static helpers on the current world's physics system (see PhysicsSystem.h).
#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = PhysicsSystem::kAllLayers;
    /// Colliders overlapping the sphere, ascending serial order.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                uint32_t layerMask = kAllLayers);
    /// Appends to out (not cleared); no allocation once out has capacity.
    static void OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                              std::vector<Collider*>& out);
    static bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
};

}  // namespace platform
