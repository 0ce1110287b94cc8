#pragma once
// Base of the box, sphere and capsule colliders: a volume attached to an object's node that
// the physics system tests every fixed step for trigger contacts, collision contacts, the
// overlap-sphere query and the ray query.
//
// Placement: the shape is centred at transform().TransformPoint(center) and turns with the
// node's world rotation. Sizes scale with the node's lossy scale (box: per axis; sphere: by
// the largest axis; capsule: the height by its axis, the radius by the larger of the other
// two). The physics system reads the node every fixed step (and before every query), so
// code simply moves the node; nothing has to be told to the collider.
//
// A collider takes part in physics while it is active and enabled (isActiveAndEnabled()).
// Disabling it, deactivating its object or destroying the object removes it at once; see
// PhysicsSystem.h for the exact callback rules, including the leave calls this sends.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Bounds.h"

namespace platform {

class PhysicsSystem;
class Rigidbody;

/// The world-space form of a collider at one moment.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center;            // world centre
    Quat rotation;          // world rotation
    Vec3 halfExtents;       // box only: half size along the rotated axes
    float radius = 0;       // sphere and capsule
    float halfSegment = 0;  // capsule only: half the distance between the cap centres
    int axis = 1;           // capsule only: 0 x, 1 y, 2 z (local axis of the node)
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    /// A trigger reports enter / stay / leave and never pushes rigid bodies.
    bool isTrigger = false;
    /// Centre of the shape in the node's local space (scaled and rotated with the node).
    Vec3 center{};

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    }

    /// The shape in world space, as of the node's current placement.
    virtual ColliderShape WorldShape() const = 0;
    /// World position of the shape's centre.
    Vec3 WorldCenter() const;
    /// The point of the shape nearest to `world`; `world` itself when it lies inside.
    /// Uses the node's current placement (not the last physics step's).
    Vec3 ClosestPoint(Vec3 world) const;
    /// World-space axis-aligned box around the shape.
    Bounds bounds() const;
    /// The rigid body on this object or its nearest ancestor that has one; nullptr when none.
    Rigidbody* attachedRigidbody() const;

    /// Creation number among colliders: the order in which callbacks are sent.
    uint64_t serial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The local fields a world shape is made of, as their bits (unused places zero).
    using LocalShape = std::array<float, 8>;
    /// compute()'s world shape, kept with the node chain's stamp and the local fields it was
    /// made of: a collider that has not moved (a wall, a floor, a prop) hands it back without
    /// walking to the root, one that moved or was resized computes afresh, so the shape is the
    /// same to the bit either way.
    template <class Compute>
    ColliderShape Memoized(const LocalShape& local, Compute compute) const {
        const uint64_t stamp = transform().PlacementStamp();
        if (memoStamp_ != stamp ||
            std::memcmp(memoLocal_.data(), local.data(), sizeof local) != 0) {
            memoShape_ = compute();
            memoStamp_ = stamp;
            memoLocal_ = local;
        }
        return memoShape_;
    }

private:
    friend class PhysicsSystem;
    mutable uint64_t memoStamp_ = 0;  // 0: nothing kept (node stamps start at 1)
    mutable LocalShape memoLocal_{};
    mutable ColliderShape memoShape_;
    PhysicsSystem* system_ = nullptr;
    int slot_ = -1;  // index in the system's table while registered
    uint64_t serial_ = 0;
};

/// Closest point of a shape to p (p itself when inside).
Vec3 ClosestPointOnShape(const ColliderShape& s, Vec3 p);
/// World-space bounding box of a shape.
Bounds BoundsOfShape(const ColliderShape& s);

}  // namespace platform
