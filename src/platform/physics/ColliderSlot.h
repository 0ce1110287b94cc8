#pragma once
// One registered collider as the physics system files it: the copy of its collider's,
// object's and rigid body's state that the pair rule, the contact book and the calls read
// every step, so that the narrow phase never reaches into components. PhysicsSystem brings
// a slot up to date before every narrow phase and every query; BulletWorld keeps each slot
// at a fixed address (Bullet holds it) and reuses it when its collider is gone.
#include <cstddef>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"

namespace platform {

class Component;
class GameObject;
class Rigidbody;

/// The components of one object whose classes handle some physics call, in component
/// order; `all` when there are too many to list (delivery then walks every component).
struct Listeners {
    static constexpr size_t kMax = 6;
    Component* list[kMax] = {};
    uint8_t count = 0;
    uint8_t calls = 0;  // the calls some component of the object handles
    bool all = false;

    static Listeners Of(const GameObject& obj);
};

struct ColliderSlot {
    // What the narrow phase asks of every pair every step comes first, on one line.
    Collider* col = nullptr;  // nullptr while the slot is free (it then pairs with nothing)
    GameObject* owner = nullptr;
    uint64_t serial = 0;
    Rigidbody* rb = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    uint8_t calls = 0;  // physics calls the owner's components handle
    // Its box is refreshed every step: a slot that has moved or changed hands keeps its
    // leaf in the broad phase's moving set (see BulletWorld).
    bool moves = false;
    bool inWorld = false;  // filed in the collision world (from its first use on)
    ColliderShape cached;  // the shape as last filed
    Listeners listeners;   // the owner's components that handle the calls
    // The owner's componentsVersion() when `listeners` was read: while it is the same, no
    // component was added or removed since, so the list points at live components only.
    uint32_t listenersVersion = 0;

    /// Takes `c` (active, enabled) into the slot: reads its class, layer and listeners.
    /// The shape is the caller's to file.
    void Fill(Collider& c, Rigidbody* body);
    /// Reads the owner's listeners again if a component came or went since they were read.
    void RefreshListeners();
    /// Empties the slot (its collider is gone).
    void Clear() {
        col = nullptr;
        owner = nullptr;
        rb = nullptr;
    }
};

/// Whether two slots make a pair the system computes: two registered colliders on different
/// objects, one with a rigid body and not the same one, on layers that may pair; a trigger
/// pair only when a component of either object handles a trigger call, a collision pair
/// only when one body is dynamic (it is pushed out whether or not anyone listens).
/// Symmetric in a and b.
inline bool Qualifies(const ColliderSlot& a, const ColliderSlot& b, const LayerMatrix& layers) {
    if (!a.col || !b.col || a.owner == b.owner) return false;
    if (!a.rb && !b.rb) return false;
    if (a.rb && a.rb == b.rb) return false;
    if (!layers.Pairs(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return ((a.calls | b.calls) & Component::kTriggerCalls) != 0;
    return a.dynamic || b.dynamic;
}

}  // namespace platform
