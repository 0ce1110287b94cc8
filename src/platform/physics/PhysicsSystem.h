#pragma once
// The physics system: a Bullet collision world (collision detection only) that follows the
// colliders' nodes, moves dynamic rigid bodies, sends trigger and collision calls and
// answers overlap and ray queries.
//
// Fixed step (FixedStep, after the components' FixedUpdate), in order:
//   1. dynamic rigid bodies integrate gravity and velocity and move their nodes;
//   2. every registered collider's world shape is read from its node;
//   3. broad phase and narrow phase run on the whole world;
//   4. dynamic bodies are pushed out of the solid colliders they overlap;
//   5. the set of touching pairs is compared with the previous step's set and the calls
//      below are sent.
//
// Which pairs count. A pair is two registered colliders (active and enabled) on different
// objects, not sharing one rigid body, whose shapes overlap or touch, where at least one
// of the two has an attached rigid body (Collider::attachedRigidbody, kinematic or not),
// and whose objects' layers may pair (the collision matrix below). Two colliders without
// any rigid body never report to each other, even when one is a trigger and one of them
// moves: give the moving one a kinematic rigid body.
//   - Trigger pair: at least one of the two is a trigger, and a component of one of the
//     two objects handles a trigger call (overrides OnTriggerEnter, Stay or Exit; see
//     Component::physicsCalls). Pairs nobody could hear of are never computed.
//   - Collision pair: neither is a trigger and at least one has a dynamic (non-kinematic)
//     rigid body (it is pushed out whether or not anyone listens).
//
// Collision matrix: every pair of layers may pair until IgnoreLayerCollision says
// otherwise. A scene resets it when it loads and may set it, and make room for a bigger
// pile of contacts, from its "physics" record (PhysicsSettings.h). Queries ignore the
// matrix; they take a mask.
//
// Memory: room for about a thousand pairs in contact is kept in every world; the scene's
// record asks for more.
//
// Inside: BulletWorld holds the collider slots and Bullet's world and hands the contact
// book (ContactPairs) one sample per touching pair; this system keeps the slots up to date,
// pushes bodies and sends the calls the book lists.
//
// Calls, once per fixed step, for each pair:
//   OnTriggerEnter(other)  the first step a trigger pair touches;
//   OnTriggerStay(other)   every later step it still touches (not on the enter step);
//   OnTriggerExit(other)   the first step it no longer touches or no longer qualifies (a
//                          trigger flag or rigid body changed), and at once, from inside
//                          OnDisable, when either collider is disabled or its object
//                          deactivated or destroyed. Re-enabling a collider makes it enter
//                          again on the next step if it still overlaps.
//   OnCollisionEnter(other) the first step a collision pair touches (no stay/exit calls).
// Each call goes to every component of the first collider's object that is active and
// enabled at that moment and whose class handles that call (with `other` = the second
// collider), in component order, then to those of the second collider's object (with
// `other` = the first). A collider's own
// object therefore hears nothing when that object is being deactivated or destroyed; the
// other side does.
// Order: within a step, pairs are handled in ascending (older collider's serial, younger
// collider's serial), the older collider being "first"; each pair gets exactly one of
// enter / stay / exit per step. Callbacks may move, enable, disable, create and destroy
// anything: a pair whose collider was disabled by an earlier call of the same step gets no
// enter or stay, new colliders join on the next step.
//
// Queries see the nodes' current placement (transforms are synchronised first) and include
// triggers. Layer masks test bit (1 << gameObject().layer()).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Vec3.h"

namespace platform {

class Collider;
class Rigidbody;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void FixedStep(World& world) override;
    /// Resets the collision matrix and reads the scene's "physics" record (ContentError,
    /// naming file and field, on bad data).
    void SceneLoaded(World& world, int sceneIndex) override;

    /// Whether colliders on layers a and b may pair (both 0..31; other layers always pair).
    /// Takes effect at the next step: pairs across an ignored layer pair end with their leave
    /// calls as though the colliders had moved apart.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Every layer pairs with every layer again.
    void ResetLayerCollisions();

    /// Appends to `out` (not cleared) every collider on a layer in layerMask whose shape
    /// overlaps or touches the sphere, in ascending serial order, each once.
    void OverlapSphere(Vec3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out);
    /// Closest collider on a layer in layerMask hit by the ray from origin along dir
    /// (normalised here) within maxDistance. False, and hit untouched, when nothing is hit
    /// or dir is zero.
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, RaycastHit& hit);

    /// Acceleration of dynamic bodies that use gravity, units per second squared.
    Vec3 gravity{0, -9.81f, 0};

    /// Re-reads every collider's placement now (queries do this themselves).
    void SyncTransforms();
    size_t colliderCount() const;
    /// Trigger and collision pairs touching as of the last step.
    size_t touchingPairCount() const;
    /// A digest of the physics state (replay checkpoints): the live colliders and touching
    /// pairs, and every registered body's position and velocity, in registration order.
    uint64_t stateDigest() const;

    // Called by Collider and Rigidbody from their lifecycle hooks. A collider is made when
    // it wakes and gone when destroyed; the system keeps room for as many as exist, active
    // or not, so that a pooled object taken again registers without the heap.
    void ColliderMade();
    void ColliderGone();
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    uint64_t NextSerial() { return ++serialCounter_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t serialCounter_ = 0;
};

}  // namespace platform
