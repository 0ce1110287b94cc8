#pragma once
// The collision world behind PhysicsSystem: Bullet's configuration, pair cache and filter,
// dispatcher, shapes and query callbacks, and every use of Bullet's own fields, in one
// place (BulletWorld.cpp and BulletHeap.cpp are the only files of the game that include
// Bullet). It holds the collider slots, each at a fixed address with its Bullet object,
// and hands the contact book one plain sample per touching pair each step.
//
// A slot stays in Bullet's world from its first use on, also while it is free (paired with
// nothing): pooled objects take and give back colliders all through a fight, and leaving
// and joining the world would allocate and free a broad-phase proxy and tree nodes every
// time. Slots that have moved or changed hands have their box refreshed every step, which
// keeps their leaves in the broad phase's moving set: left alone, Bullet files leaves that
// stood still for two steps under its fixed set and moves them back when they move,
// allocating a tree node each way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/ColliderSlot.h"

namespace platform {

class ContactPairs;
class LayerMatrix;

class BulletWorld {
public:
    /// `layers` is read by the pair filter at every step; it must outlive this world.
    explicit BulletWorld(const LayerMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// Slots by index, free ones included; nullptr for an index never used.
    size_t slotCount() const { return slots_.size(); }
    ColliderSlot* slot(size_t i) const { return slots_[i]; }
    /// The index of a free slot (one given back, else a new one) for the caller to fill
    /// and then File.
    int TakeSlot();
    /// Files a slot just filled: its shape from `cached`, its placement and its box; the
    /// broad phase judges its pairs afresh.
    void File(ColliderSlot& s);
    /// Files a slot again after its class or shape changed (a new Bullet shape when
    /// `reshaped`), dropping its pairs.
    void Refile(ColliderSlot& s, bool reshaped);
    /// The slot's shape moved to `cached`: its placement and box follow.
    void Move(ColliderSlot& s);
    /// Refreshes the slot's box where it stands (a slot in the moving set).
    void KeepMoving(ColliderSlot& s);
    /// Drops the slot's pairs and gives it back (its collider is gone); the caller has
    /// cleared it.
    void GiveBack(int index);

    /// Room for `colliders` colliders at once: slots and Bullet's blocks for them.
    void Reserve(size_t colliders);
    /// Room for `contacts` pairs in contact at once, beyond the dispatcher's pools.
    static void ReserveContacts(size_t contacts);

    /// Broad and narrow phase over the whole world: every pair the filter lets through
    /// (Qualifies) that touches or overlaps goes to `book` as one sample.
    void Collide(ContactPairs& book);
    /// Appends the slots whose boxes overlap the sphere's box (unsorted, possibly twice).
    void Overlap(Vec3 center, float radius, std::vector<ColliderSlot*>& out);
    /// The closest slot on a layer in `layerMask` that the segment from..to hits; false
    /// when none. `fraction` is the share of the segment to the hit.
    bool Raycast(Vec3 from, Vec3 to, uint32_t layerMask, ColliderSlot*& hit, Vec3& point,
                 Vec3& normal, float& fraction);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<ColliderSlot*> slots_;
};

}  // namespace platform
