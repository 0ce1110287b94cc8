#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/content/Assets.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateHash.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderSlot.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

uint8_t CallBit(ContactCall k) {
    switch (k) {
        case ContactCall::TriggerEnter: return Component::kTriggerEnterCall;
        case ContactCall::TriggerStay: return Component::kTriggerStayCall;
        case ContactCall::TriggerExit: return Component::kTriggerExitCall;
        case ContactCall::CollisionEnter: return Component::kCollisionEnterCall;
    }
    return 0;
}

void Call(Component* c, Collider& other, ContactCall kind) {
    switch (kind) {
        case ContactCall::TriggerEnter: c->OnTriggerEnter(other); break;
        case ContactCall::TriggerStay: c->OnTriggerStay(other); break;
        case ContactCall::TriggerExit: c->OnTriggerExit(other); break;
        case ContactCall::CollisionEnter: c->OnCollisionEnter(other); break;
    }
}

Vec3 Unfrozen(Vec3 v, uint8_t c) {
    if (c & Rigidbody::FreezePositionX) v.x = 0;
    if (c & Rigidbody::FreezePositionY) v.y = 0;
    if (c & Rigidbody::FreezePositionZ) v.z = 0;
    return v;
}

}  // namespace

struct PhysicsSystem::Impl {
    struct Body {
        Rigidbody* rb;
        Vec3 push;
    };

    LayerMatrix layers;
    BulletWorld bullet{layers};
    ContactPairs book;
    std::vector<Body> bodies;  // registration order
    std::vector<ColliderSlot*> scratch;
    size_t existing = 0;  // colliders awake and not destroyed
    size_t liveCount = 0;
    bool rbDirty = false;
    bool refileAll = false;  // every slot files its pairs again (the layer matrix changed)

    Impl() {
        bodies.reserve(1024);
        scratch.reserve(1024);
    }

    ColliderSlot& SlotOf(const Collider& c) { return *bullet.slot(static_cast<size_t>(c.slot_)); }

    int BodyIndex(Rigidbody* rb) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].rb == rb) return static_cast<int>(i);
        return -1;
    }

    // ---- 1. dynamic bodies move ----
    void Integrate(Vec3 g, float dt) {
        for (Body& b : bodies) {
            b.push = {};
            Rigidbody& rb = *b.rb;
            if (rb.isKinematic || !rb.isActiveAndEnabled()) continue;
            if (rb.useGravity) rb.velocity += g * dt;
            rb.velocity = Unfrozen(rb.velocity, rb.constraints);
            if (rb.velocity.SqrMagnitude() > 0) {
                Node& n = rb.transform();
                n.SetPosition(n.position() + rb.velocity * dt);
            }
        }
    }

    // ---- 2. slots follow their colliders ----
    // Brings one slot up to date with its collider, object and node: a class, layer or
    // listener change files its pairs again; a move only moves its box.
    void Follow(ColliderSlot& e) {
        const ColliderShape s = e.col->WorldShape();
        const bool trigger = e.col->isTrigger;
        Rigidbody* rb = rbDirty ? e.col->attachedRigidbody() : e.rb;
        const bool dynamic = rb && !rb->isKinematic;
        const int layer = e.owner->layer();
        e.RefreshListeners();
        const uint8_t calls = e.listeners.calls;
        const bool reclass = trigger != e.trigger || rb != e.rb || dynamic != e.dynamic ||
                             layer != e.layer || calls != e.calls || refileAll;
        const bool reshape = !SameDimensions(s, e.cached);
        if (!reclass && !reshape) {
            if (!(s.center == e.cached.center && s.rotation == e.cached.rotation)) {
                e.cached = s;
                bullet.Move(e);
            } else if (e.moves) {
                bullet.KeepMoving(e);
            }
            return;
        }
        e.trigger = trigger;
        e.rb = rb;
        e.dynamic = dynamic;
        e.layer = layer;
        e.calls = calls;
        e.cached = s;
        bullet.Refile(e, reshape);
    }
    void SyncAll() {
        for (size_t i = 0; i < bullet.slotCount(); ++i) {
            ColliderSlot& e = *bullet.slot(i);
            if (e.col)
                Follow(e);
            else if (e.inWorld)
                bullet.KeepMoving(e);  // free slots stay in the moving set too
        }
        rbDirty = false;
        refileAll = false;
    }

    // ---- 4. dynamic bodies leave the solids they sank into ----
    // Pushes a body along n until its accumulated push covers depth, and stops its motion
    // into the surface.
    void PushBody(Rigidbody* rb, Vec3 n, float depth) {
        if (!rb || rb->isKinematic) return;
        int i = BodyIndex(rb);
        if (i < 0) return;
        Body& b = bodies[i];
        n = Unfrozen(n, rb->constraints);
        float len = n.Magnitude();
        if (len < 1e-6f) return;
        n = n / len;
        depth /= len;
        float have = Vec3::Dot(b.push, n);
        if (have < depth) b.push += n * (depth - have);
        float into = Vec3::Dot(rb->velocity, n);
        if (into < 0) rb->velocity -= n * into;
    }
    void Resolve() {
        bool any = false;
        for (const ContactPairs::Pair& p : book.found()) {
            if (p.trigger || !(p.ea->dynamic || p.eb->dynamic)) continue;
            float share = p.ea->dynamic && p.eb->dynamic ? 0.5f : 1.0f;
            if (p.ea->dynamic) PushBody(p.ea->rb, p.normal, p.depth * share);
            if (p.eb->dynamic) PushBody(p.eb->rb, -p.normal, p.depth * share);
            any = true;
        }
        if (!any) return;
        for (Body& b : bodies) {
            if (b.push.SqrMagnitude() == 0) continue;
            Node& n = b.rb->transform();
            n.SetPosition(n.position() + Unfrozen(b.push, b.rb->constraints));
            b.push = {};
        }
    }

    // ---- 5. calls ----
    void Dispatch() {
        std::vector<ContactPairs::Event>& events = book.events();
        for (size_t k = 0; k < events.size(); ++k) {
            const ContactPairs::Event ev = events[k];
            if (ev.kind != ContactCall::TriggerExit) {
                // A collider disabled by an earlier call of this step has left already.
                if (ev.a->slot_ < 0 || ev.b->slot_ < 0 || book.pair(ev.pair).gone) continue;
                book.pair(ev.pair).announced = true;
            }
            DeliverBoth(*ev.a, *ev.b, ev.kind);
        }
        events.clear();
    }
    // Sends one call to the components of `self`'s object. A registered collider's slot
    // lists the object's handling components; while that list is current (no component
    // added or removed since) it stands in for the walk over every component.
    void Deliver(Collider& self, Collider& other, ContactCall kind) {
        const uint8_t bit = CallBit(kind);
        GameObject& obj = self.gameObject();
        auto& comps = obj.components();
        const size_t n = comps.size();
        if (self.slot_ >= 0) {
            const ColliderSlot& e = SlotOf(self);
            if (e.listenersVersion == obj.componentsVersion() && !e.listeners.all) {
                if (!(e.listeners.calls & bit)) return;
                // Copied: a call may make the slot change hands.
                const Listeners l = e.listeners;
                for (size_t i = 0; i < l.count; ++i) {
                    Component* c = l.list[i];
                    if (!(c->physicsCalls() & bit) || !c->isActiveAndEnabled()) continue;
                    Call(c, other, kind);
                }
                return;
            }
        }
        for (size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!(c->physicsCalls() & bit) || !c->isActiveAndEnabled()) continue;
            Call(c, other, kind);
        }
    }
    void DeliverBoth(Collider& a, Collider& b, ContactCall kind) {
        Deliver(a, b, kind);
        Deliver(b, a, kind);
    }
};

PhysicsSystem::PhysicsSystem(World&) : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() {
    // Colliders that outlive the system (destroyed with the world after it) forget it.
    BulletWorld& bullet = impl_->bullet;
    for (size_t i = 0; i < bullet.slotCount(); ++i)
        if (Collider* c = bullet.slot(i)->col) {
            c->slot_ = -1;
            c->system_ = nullptr;
        }
}

size_t PhysicsSystem::colliderCount() const { return impl_->liveCount; }
size_t PhysicsSystem::touchingPairCount() const { return impl_->book.touchingCount(); }

uint64_t PhysicsSystem::stateDigest() const {
    StateHash h;
    h.Add(static_cast<uint64_t>(impl_->liveCount));
    h.Add(static_cast<uint64_t>(impl_->book.touchingCount()));
    for (const Impl::Body& b : impl_->bodies) {
        h.Add(b.rb->transform().position());
        h.Add(b.rb->velocity);
    }
    return h.value();
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (impl_->layers.Set(a, b, !ignore)) impl_->refileAll = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    return !impl_->layers.Pairs(a, b);
}

void PhysicsSystem::ResetLayerCollisions() {
    if (impl_->layers.Reset()) impl_->refileAll = true;
}

void PhysicsSystem::SceneLoaded(World& world, int) {
    ResetLayerCollisions();
    const std::string& name = world.activeSceneName();
    const Json* data = name.empty() ? nullptr : Assets::Get().Scene(name);
    if (!data || !data->contains("physics")) return;
    const auto s = ReadRecord<PhysicsSettings>((*data)["physics"],
                                               ReadContext{"scenes/" + name + ".json", "physics"});
    BulletWorld::ReserveContacts(static_cast<size_t>(s.contactCapacity));
    for (const LayerPair& p : s.ignoreLayerCollisions) IgnoreLayerCollision(p.a, p.b, true);
}

void PhysicsSystem::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    Impl& m = *impl_;
    const int slot = m.bullet.TakeSlot();
    ColliderSlot& e = *m.bullet.slot(static_cast<size_t>(slot));
    e.Fill(c, c.attachedRigidbody());
    m.bullet.File(e);
    c.slot_ = slot;
    ++m.liveCount;
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    Impl& m = *impl_;
    m.bullet.GiveBack(c.slot_);
    c.slot_ = -1;
    --m.liveCount;
    // Its pairs end now; the trigger ones say so to both sides. The pairs are only marked
    // (the book keeps their places while the calls of a step go out), then each leave is
    // sent; a call that makes another collider leave marks and sends in the same way.
    const uint64_t s = c.serial_;
    if (!m.book.MarkGone(s)) return;
    size_t at = 0;
    while (ContactPairs::Pair* p = m.book.NextOwedLeave(s, at))
        if (p->calls & Component::kTriggerExitCall)
            m.DeliverBoth(*p->a, *p->b, ContactCall::TriggerExit);
}

void PhysicsSystem::ColliderMade() { impl_->bullet.Reserve(++impl_->existing); }

void PhysicsSystem::ColliderGone() {
    if (impl_->existing > 0) --impl_->existing;
}

void PhysicsSystem::Register(Rigidbody& rb) {
    Impl& m = *impl_;
    if (m.BodyIndex(&rb) >= 0) return;
    m.bodies.push_back({&rb, {}});
    m.rbDirty = true;
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    Impl& m = *impl_;
    int i = m.BodyIndex(&rb);
    if (i < 0) return;
    m.bodies.erase(m.bodies.begin() + i);
    m.rbDirty = true;
    // Slots must not keep a pointer to a body that may be freed before the next sync.
    for (size_t k = 0; k < m.bullet.slotCount(); ++k) {
        ColliderSlot& e = *m.bullet.slot(k);
        if (e.col && e.rb == &rb) {
            e.rb = nullptr;
            e.dynamic = false;
        }
    }
}

void PhysicsSystem::SyncTransforms() { impl_->SyncAll(); }

void PhysicsSystem::FixedStep(World&) {
    Impl& m = *impl_;
    // 1. dynamic bodies move
    m.Integrate(gravity, Time::fixedDeltaTime());
    // 2. slots follow their colliders
    m.SyncAll();
    // 3. broad and narrow phase; the book compares this step's pairs with the last's
    m.book.Begin();
    m.bullet.Collide(m.book);
    m.book.End();
    // 4. dynamic bodies leave the solids they sank into
    m.Resolve();
    // 5. calls
    m.book.Commit();
    m.Dispatch();
}

void PhysicsSystem::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                  std::vector<Collider*>& out) {
    Impl& m = *impl_;
    if (radius < 0) return;
    m.SyncAll();
    m.scratch.clear();
    m.bullet.Overlap(center, radius, m.scratch);
    std::sort(m.scratch.begin(), m.scratch.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    const ColliderSlot* last = nullptr;
    for (ColliderSlot* e : m.scratch) {
        if (e == last || !e->col) continue;
        last = e;
        int layer = e->owner->layer();
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
        Vec3 q = ClosestPointOnShape(e->cached, center);
        if ((q - center).SqrMagnitude() <= radius * radius) out.push_back(e->col);
    }
}

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask,
                            RaycastHit& hit) {
    Impl& m = *impl_;
    Vec3 d = dir.Normalized();
    if (d.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    if (std::isinf(maxDistance)) maxDistance = 1e6f;
    m.SyncAll();
    ColliderSlot* e = nullptr;
    Vec3 point, normal;
    float fraction = 0;
    if (!m.bullet.Raycast(origin, origin + d * maxDistance, layerMask, e, point, normal, fraction))
        return false;
    hit.collider = e->col;
    hit.point = point;
    hit.normal = normal;
    hit.distance = fraction * maxDistance;
    return true;
}

}  // namespace platform
