/*
 * Computes nearest points and bounding boxes from a collider's world shape, and ties the collider
 * to its world's physics system. Awake fetches the system and a serial, OnEnable and OnDisable
 * enter and leave its table, and OnDestroy leaves it for good. Without a world system_ stays null
 * and these calls do nothing.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
Vec3 AxisOf(const ColliderShape& s) {
    Vec3 local = s.axis == 0 ? Vec3::Right() : s.axis == 2 ? Vec3::Forward() : Vec3::Up();
    return s.rotation * local;
}
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Vec3 ClosestPointOnShape(const ColliderShape& s, Vec3 p) {
    if (s.kind == ColliderShape::Kind::Box) {
        Vec3 local = s.rotation.Inverse() * (p - s.center);
        const Vec3 h = s.halfExtents;
        Vec3 clamped{Clamp(local.x, -h.x, h.x), Clamp(local.y, -h.y, h.y),
                     Clamp(local.z, -h.z, h.z)};
        // Inside: hand back the query point itself rather than a rotated round trip of it.
        if (clamped == local) return p;
        return s.center + s.rotation * clamped;
    }
    Vec3 q = s.center;
    if (s.kind == ColliderShape::Kind::Capsule && s.halfSegment > 0) {
        Vec3 axis = AxisOf(s);
        float t = Clamp(Vec3::Dot(p - s.center, axis), -s.halfSegment, s.halfSegment);
        q = s.center + axis * t;
    }
    Vec3 d = p - q;
    float m = d.Magnitude();
    // Also catches p == q with a zero radius, so the division below never sees m == 0.
    if (m <= s.radius) return p;
    return q + d * (s.radius / m);
}

Bounds BoundsOfShape(const ColliderShape& s) {
    Bounds b;
    b.center = s.center;
    if (s.kind == ColliderShape::Kind::Box) {
        // Each rotated half axis adds its absolute reach: half extents (2, 1, 1) turned 45 degrees
        // about y reach (2 + 1) * 0.707 = 2.12 along x.
        b.extents = Abs(s.rotation * Vec3::Right()) * s.halfExtents.x +
                    Abs(s.rotation * Vec3::Up()) * s.halfExtents.y +
                    Abs(s.rotation * Vec3::Forward()) * s.halfExtents.z;
    } else {
        Vec3 r{s.radius, s.radius, s.radius};
        b.extents = s.kind == ColliderShape::Kind::Capsule ? Abs(AxisOf(s)) * s.halfSegment + r : r;
    }
    return b;
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

Vec3 Collider::ClosestPoint(Vec3 world) const { return ClosestPointOnShape(WorldShape(), world); }

Bounds Collider::bounds() const { return BoundsOfShape(WorldShape()); }

// A disabled body is passed over and the search goes on to the parents.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Node* n = &transform(); n; n = n->parent())
        if (auto* rb = n->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::Awake() {
    if (World* w = gameObject().world()) {
        system_ = &w->System<PhysicsSystem>();
        // Taken here rather than in OnEnable, so disabling and enabling again keeps the collider's
        // place in the callback order.
        serial_ = system_->NextSerial();
        system_->ColliderMade();
    }
}

void Collider::OnEnable() {
    // Awake may have found no world; try again before registering.
    if (!system_) Awake();
    if (system_) system_->Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (!system_) return;
    // Does nothing if OnDisable already took the collider out. ColliderGone balances the
    // ColliderMade of Awake.
    system_->Unregister(*this);
    system_->ColliderGone();
}

}  // namespace platform
