#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

uint8_t CallBit(EventKind k) {
    switch (k) {
        case EventKind::TriggerEnter: return Component::kTriggerEnterCall;
        case EventKind::TriggerStay: return Component::kTriggerStayCall;
        case EventKind::TriggerExit: return Component::kTriggerExitCall;
        case EventKind::CollisionEnter: return Component::kCollisionEnterCall;
    }
    return 0;
}

// The components of one object whose classes handle some physics call, in component
// order; `all` when there are too many to list (delivery then walks every component).
struct Listeners {
    static constexpr size_t kMax = 6;
    Component* list[kMax] = {};
    uint8_t count = 0;
    uint8_t calls = 0;  // the calls some component of the object handles
    bool all = false;
};

Listeners ListenersOf(const GameObject& obj) {
    Listeners l;
    for (const auto& c : obj.components()) {
        const uint8_t m = c->physicsCalls();
        if (!m) continue;
        l.calls |= m;
        if (l.count < Listeners::kMax)
            l.list[l.count++] = c.get();
        else
            l.all = true;
    }
    return l;
}

}  // namespace

// In-place storage for one collider's Bullet shape. Pooled projectiles, effects and units
// register and unregister their colliders every time they are taken and returned; building
// the shape in place keeps that off the heap.
class ShapeSlot {
public:
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { Reset(); }
    btCollisionShape* get() const { return shape_; }
    void Reset() {
        if (shape_) shape_->~btCollisionShape();
        shape_ = nullptr;
    }
    template <class T, class... Args>
    T* Emplace(Args&&... args) {
        static_assert(sizeof(T) <= kSize && alignof(T) <= kAlign);
        Reset();
        T* t = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
        shape_ = t;
        return t;
    }

private:
    static constexpr size_t kSize =
        std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                  sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});
    static constexpr size_t kAlign = 16;
    alignas(kAlign) unsigned char storage_[kSize];
    btCollisionShape* shape_ = nullptr;
};

struct PhysicsSystem::Impl {
    // One slot of the collider table. Lives behind a pointer: Bullet keeps the object's
    // address. A slot's Bullet object stays in the collision world from the slot's first use
    // on, also while the slot is free (col == nullptr, paired with nothing): pooled objects
    // take and give back colliders all through a fight, and leaving and joining Bullet's
    // world would allocate and free a broad-phase proxy and tree nodes every time.
    struct Entry {
        // What the narrow phase asks of every pair every step comes first, on one line.
        Collider* col = nullptr;
        GameObject* owner = nullptr;
        uint64_t serial = 0;
        Rigidbody* rb = nullptr;
        int layer = 0;
        bool trigger = false;
        bool dynamic = false;
        uint8_t calls = 0;  // physics calls the owner's components handle
        btCollisionObject obj;
        ShapeSlot shape;
        ColliderShape cached;
        Listeners listeners;  // the owner's components that handle them
        // The owner's componentsVersion() when they were read: while it is the same, no
        // component came or went since, so the list points at live components only.
        uint32_t listenersVersion = 0;
        // Its box is refreshed every step: a slot that has moved or changed hands keeps
        // its tree leaf in the broad phase's moving set. Left alone, Bullet files leaves
        // that stood still for two steps under its fixed set and moves them back when they
        // move, allocating a tree node each way.
        bool moves = false;
        bool inWorld = false;
    };
    // A touching pair, older collider first.
    struct Pair {
        uint64_t lo = 0, hi = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool announced = false;  // its enter call went out (so a leave is owed)
        bool gone = false;       // a collider of it left since the step that found it
        uint8_t calls = 0;       // physics calls the two objects handle
        uint32_t seen = 0;       // the step (stamp) that last found it touching
        // Deepest contact, for pushing dynamic bodies: normal points from b towards a.
        Vec3 normal;
        float depth = 0;
        Entry* ea = nullptr;
        Entry* eb = nullptr;
        btPersistentManifold* manifold = nullptr;
    };
    // A call to send. Enter and stay carry the index of their pair in `pairs`, which
    // stays put while the calls go out (leaving colliders only mark their pairs gone).
    struct Event {
        Collider* a;
        Collider* b;
        uint32_t pair;
        EventKind kind;
    };
    struct Body {
        Rigidbody* rb;
        Vec3 push;
    };

    // Keeps the broad phase from pairing colliders that can never report to each other,
    // so the narrow phase only runs where a call or a push may come of it.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* e0 = static_cast<Entry*>(
                static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* e1 = static_cast<Entry*>(
                static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            return e0 && e1 && impl->Qualifies(*e0, *e1);
        }
    };
    // The broad phase asks the filter above only when a pair first appears: a pair made
    // before one of its slots changed hands (a pooled object returned and taken again as
    // something else) or before the matrix changed stays in Bullet's cache while the boxes
    // overlap. The narrow phase asks again for every pair every step (NearCallback), so
    // such pairs cost no contact computation.
    struct Dispatcher : btCollisionDispatcher {
        Impl* impl = nullptr;
        Dispatcher(btCollisionConfiguration* config, int manifolds)
            : btCollisionDispatcher(config) {
            m_manifoldsPtr.reserve(manifolds);
        }
        bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
            auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
            auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
            return e0 && e1 && impl->Qualifies(*e0, *e1);
        }
        // Bullet's own walk over the pair cache (pairs in array order, NearCallback for
        // each, none removed), fetching ahead what each pair's step will read: in a crowd
        // the pairs' algorithms, manifolds, proxies and slots are spread over megabytes,
        // and waiting for each in turn was most of the narrow phase's time. The manifold a
        // pair's algorithm filled last step is noted in the pair itself (NearCallback), so
        // it is fetched from the pair array without asking the algorithm first; a note left
        // over from a freed algorithm only fetches a line for nothing.
        void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                       btDispatcher*) override {
            btBroadphasePairArray& all = cache->getOverlappingPairArray();
            const int n = all.size();
            constexpr int kFar = 16, kNear = 8;
            for (int i = 0; i < n; ++i) {
                if (i + kFar < n) {
                    const btBroadphasePair& f = all[i + kFar];
                    __builtin_prefetch(f.m_algorithm);
                    __builtin_prefetch(f.m_pProxy0);
                    __builtin_prefetch(f.m_pProxy1);
                    if (f.m_algorithm && f.m_internalInfo1) PrefetchManifold(f.m_internalInfo1);
                }
                if (i + kNear < n) {
                    const btBroadphasePair& f = all[i + kNear];
                    PrefetchSlot(f.m_pProxy0->m_clientObject);
                    PrefetchSlot(f.m_pProxy1->m_clientObject);
                }
                NearCallback(all[i], *this, info);
            }
        }
        // The lines of a manifold that the contact step reads: its first point, and its
        // bookkeeping after the point cache.
        static void PrefetchManifold(const void* m) {
            const char* p = reinterpret_cast<const char*>(m);
            __builtin_prefetch(p);
            __builtin_prefetch(p + 64);
            __builtin_prefetch(p + sizeof(btPersistentManifold) - 128);
            __builtin_prefetch(p + sizeof(btPersistentManifold) - 64);
        }
        // The head of the slot holding the object, and the object's user pointer.
        void PrefetchSlot(const void* object) const {
            const char* o = static_cast<const char*>(object);
            __builtin_prefetch(o - impl->objectAt);
            __builtin_prefetch(o + impl->userPointerAt);
        }
    };
    // Where Bullet keeps an object's user pointer, for fetching it ahead.
    struct ObjectFields : btCollisionObject {
        static ptrdiff_t UserPointerAt() {
            ObjectFields f;
            return reinterpret_cast<const char*>(&f.m_userObjectPointer) -
                   reinterpret_cast<const char*>(static_cast<btCollisionObject*>(&f));
        }
    };
    // Bullet's default narrow-phase step for one broad-phase pair, followed at once by the
    // reading of the pair's contacts: the manifold is still in cache then, where a later
    // pass over all manifolds would fetch each from memory again.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                             const btDispatcherInfo& info) {
        Impl& m = *static_cast<Dispatcher&>(d).impl;
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
        auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
        if (!e0 || !e1 || !m.Qualifies(*e0, *e1)) return;
        btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(),
                                    -1, -1);
        btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(),
                                    -1, -1);
        if (!pair.m_algorithm)
            pair.m_algorithm = d.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!pair.m_algorithm) return;
        btManifoldResult result(&w0, &w1);
        pair.m_algorithm->processCollision(&w0, &w1, info, &result);
        btPersistentManifold* manifold = result.getPersistentManifold();
        pair.m_internalInfo1 = manifold;  // for next step's fetching ahead
        if (manifold) m.Collect(manifold);
    }
    bool Qualifies(const Entry& a, const Entry& b) const {
        if (!a.col || !b.col || a.owner == b.owner) return false;
        if (!a.rb && !b.rb) return false;
        if (a.rb && a.rb == b.rb) return false;
        if (!LayersPair(a.layer, b.layer)) return false;
        if (a.trigger || b.trigger) return ((a.calls | b.calls) & Component::kTriggerCalls) != 0;
        // A collision pair pushes its dynamic body whether or not anyone hears of it.
        return a.dynamic || b.dynamic;
    }
    bool LayersPair(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (layerPairs[a] >> b) & 1u;
    }

    // Bullet's broad-phase tree walk, reporting leaves into a caller-owned list.
    struct LeafCollector : btDbvt::ICollide {
        std::vector<Entry*>* out = nullptr;
        void Process(const btDbvtNode* leaf) override {
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* e = static_cast<Entry*>(
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (e) out->push_back(e);
        }
    };

    struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
        uint32_t mask;
        LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m)
            : ClosestRayResultCallback(from, to), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* e = static_cast<Entry*>(
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (!e || !e->col) return false;
            int layer = e->owner->layer();
            return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
        }
    };

    // Bullet's pair cache, with room for many pairs made up front. The cache grows its pair
    // array and hash tables together, by doubling, whenever the pairs outgrow them; reserving
    // the array alone would leave the hash tables too small for it.
    struct PairCache : btHashedOverlappingPairCache {
        explicit PairCache(int pairs) {
            int capacity = 2;  // the hash mask needs a power of two
            while (capacity < pairs) capacity *= 2;
            getOverlappingPairArray().reserve(capacity);
            m_hashTable.resize(capacity);
            m_next.resize(capacity);
            for (int i = 0; i < capacity; ++i) m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
        }
    };

    Impl() {
        BulletHeap::Install();
        btDefaultCollisionConstructionInfo info;
        // A phone-sized fight's worth of manifolds and algorithms in one block each; a
        // crowd beyond that takes its extra ones from BulletHeap, whose blocks are reused
        // from step to step, so a steady fight never reaches the heap either way.
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledManifolds;
        config = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<Dispatcher>(config.get(), kPooledManifolds);
        dispatcher->impl = this;
        {
            const Entry probe{};
            objectAt =
                reinterpret_cast<const char*>(&probe.obj) - reinterpret_cast<const char*>(&probe);
            userPointerAt = ObjectFields::UserPointerAt();
        }
        dispatcher->setNearCallback(&NearCallback);
        pairCache = std::make_unique<PairCache>(kReservedPairs);
        broadphase = std::make_unique<btDbvtBroadphase>(pairCache.get());
        // The trees' walks keep their stacks between calls and double them when a walk
        // goes deeper than any before.
        for (btDbvt& set : broadphase->m_sets) set.m_stkStack.reserve(kTreeWalkStack);
        world =
            std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), config.get());
        // The order calls go out in is the layer's own (pairs sorted by serials), so Bullet's
        // deterministic pair pass, which sorts and copies the pair array every step, is left off.
        world->getDispatchInfo().m_deterministicOverlappingPairs = false;
        world->setForceUpdateAllAabbs(false);
        filter.impl = this;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        std::fill(std::begin(layerPairs), std::end(layerPairs), kAllLayers);
        slots.reserve(2048);
        freeSlots.reserve(2048);
        pairs.reserve(8192);
        found.reserve(8192);
        fresh.reserve(8192);
        events.reserve(8192);
        bodies.reserve(1024);
        scratch.reserve(1024);
        nodeStack.reserve(256);
    }
    ~Impl() {
        for (auto& e : slots) {
            if (!e) continue;
            if (e->inWorld) world->removeCollisionObject(&e->obj);
            if (e->col) {
                e->col->slot_ = -1;
                e->col->system_ = nullptr;
            }
        }
        world.reset();
        broadphase.reset();
    }

    // Room for `contacts` pairs in contact at once: beyond the dispatcher's pools, the
    // blocks of their manifolds and of the algorithm that capsules and boxes pair with.
    void ReserveContacts(size_t contacts) {
        if (contacts <= static_cast<size_t>(kPooledManifolds)) return;
        const size_t beyond = contacts - static_cast<size_t>(kPooledManifolds);
        BulletHeap::Reserve(sizeof(btPersistentManifold), beyond);
        BulletHeap::Reserve(sizeof(btConvexConvexAlgorithm), beyond);
    }

    // Room for `colliders` colliders at once: their slots, and the blocks Bullet takes for
    // their broad-phase proxies and tree nodes (a leaf and its parent per collider, in
    // whichever of the tree's two sets it stands).
    void Reserve(size_t colliders) {
        if (colliders <= reserved) return;
        reserved = std::max({colliders, reserved * 2, size_t{64}});
        if (slots.capacity() < reserved) slots.reserve(reserved);
        if (freeSlots.capacity() < reserved) freeSlots.reserve(reserved);
        size_t slotsMade = spare.size();
        for (const auto& e : slots) slotsMade += e ? 1 : 0;
        spare.reserve(reserved);
        for (; slotsMade < reserved; ++slotsMade) spare.push_back(std::make_unique<Entry>());
        BulletHeap::Reserve(sizeof(btDbvtProxy), reserved);
        BulletHeap::Reserve(sizeof(btDbvtNode), 2 * reserved + 8);
    }

    static void MakeShape(ShapeSlot& slot, const ColliderShape& s) {
        switch (s.kind) {
            case ColliderShape::Kind::Box: {
                auto* box = slot.Emplace<btBoxShape>(ToBt(s.halfExtents));
                float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
                box->setMargin(std::min(0.04f, smallest * 0.5f));
                break;
            }
            case ColliderShape::Kind::Sphere: slot.Emplace<btSphereShape>(s.radius); break;
            case ColliderShape::Kind::Capsule:
                if (s.halfSegment <= 0)
                    slot.Emplace<btSphereShape>(s.radius);
                else if (s.axis == 0)
                    slot.Emplace<btCapsuleShapeX>(s.radius, s.halfSegment * 2);
                else if (s.axis == 2)
                    slot.Emplace<btCapsuleShapeZ>(s.radius, s.halfSegment * 2);
                else
                    slot.Emplace<btCapsuleShape>(s.radius, s.halfSegment * 2);
                break;
        }
    }

    static btTransform TransformOf(const ColliderShape& s) {
        return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                           ToBt(s.center));
    }

    void ReadClass(Entry& e, bool& trigger, Rigidbody*& rb, bool& dynamic) {
        trigger = e.col->isTrigger;
        rb = rbDirty ? e.col->attachedRigidbody() : e.rb;
        dynamic = rb && !rb->isKinematic;
    }

    // Drops the slot's pairs (and the algorithms made for its old shape) and files its
    // box again, so the broad phase judges its pairs afresh.
    void Refile(Entry& e) {
        if (!e.inWorld) {
            world->addCollisionObject(&e.obj);
            e.inWorld = true;
            return;
        }
        btBroadphaseProxy* proxy = e.obj.getBroadphaseHandle();
        world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        btVector3 lo, hi;
        e.obj.getCollisionShape()->getAabb(e.obj.getWorldTransform(), lo, hi);
        // The same box updateSingleAabb files: the shape's, widened by the contact threshold.
        const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                               gContactBreakingThreshold);
        broadphase->setAabbForceUpdate(proxy, lo - margin, hi + margin, dispatcher.get());
    }

    // Brings one entry up to date with its collider and node.
    void Update(Entry& e) {
        ColliderShape s = e.col->WorldShape();
        bool trigger, dynamic;
        Rigidbody* rb;
        ReadClass(e, trigger, rb, dynamic);
        const int layer = e.owner->layer();
        const uint32_t version = e.owner->componentsVersion();
        if (version != e.listenersVersion) {
            e.listeners = ListenersOf(*e.owner);
            e.listenersVersion = version;
        }
        const uint8_t calls = e.listeners.calls;
        bool reclass = trigger != e.trigger || rb != e.rb || dynamic != e.dynamic ||
                       layer != e.layer || calls != e.calls || refileAll;
        bool reshape = !SameDimensions(s, e.cached);
        if (!reclass && !reshape) {
            if (!(s.center == e.cached.center && s.rotation == e.cached.rotation)) {
                e.cached = s;
                e.obj.setWorldTransform(TransformOf(s));
                e.moves = true;
            }
            if (e.moves) world->updateSingleAabb(&e.obj);
            return;
        }
        e.trigger = trigger;
        e.rb = rb;
        e.dynamic = dynamic;
        e.layer = layer;
        e.calls = calls;
        if (reshape) {
            MakeShape(e.shape, s);
            e.obj.setCollisionShape(e.shape.get());
        }
        e.cached = s;
        e.obj.setWorldTransform(TransformOf(s));
        Refile(e);
    }

    void SyncAll() {
        for (auto& e : slots) {
            if (!e) continue;
            if (e->col)
                Update(*e);
            else if (e->inWorld)
                world->updateSingleAabb(&e->obj);  // free slots stay in the moving set too
        }
        rbDirty = false;
        refileAll = false;
    }

    static void Call(Component* c, Collider& other, EventKind kind) {
        switch (kind) {
            case EventKind::TriggerEnter: c->OnTriggerEnter(other); break;
            case EventKind::TriggerStay: c->OnTriggerStay(other); break;
            case EventKind::TriggerExit: c->OnTriggerExit(other); break;
            case EventKind::CollisionEnter: c->OnCollisionEnter(other); break;
        }
    }
    // Sends one call to the components of `self`'s object. A registered collider's slot
    // lists the object's handling components; while that list is current (no component
    // added or removed since) it stands in for the walk over every component.
    void Deliver(Collider& self, Collider& other, EventKind kind) {
        const uint8_t bit = CallBit(kind);
        GameObject& obj = self.gameObject();
        auto& comps = obj.components();
        const size_t n = comps.size();
        if (self.slot_ >= 0) {
            const Entry& e = *slots[static_cast<size_t>(self.slot_)];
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
    void DeliverBoth(Collider& a, Collider& b, EventKind kind) {
        Deliver(a, b, kind);
        Deliver(b, a, kind);
    }

    static bool KeyLess(const Pair& p, uint64_t lo, uint64_t hi, bool trigger) {
        if (p.lo != lo) return p.lo < lo;
        if (p.hi != hi) return p.hi < hi;
        return p.trigger < trigger;
    }

    // Index of a pair with this key in `pairs` (sorted by key); -1 when none.
    int FindPair(uint64_t lo, uint64_t hi, bool trigger) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), 0,
                                   [&](const Pair& p, int) { return KeyLess(p, lo, hi, trigger); });
        return it != pairs.end() && it->lo == lo && it->hi == hi && it->trigger == trigger
                   ? static_cast<int>(it - pairs.begin())
                   : -1;
    }

    // This step's touching pairs are read from the manifolds as the narrow phase fills
    // them (Collect, from NearCallback), and each manifold is emptied once read, so that
    // every contact read next step is found in that step, not kept from this one. A pair
    // that touched last step too is found through its manifold (which keeps the pair's
    // place in `pairs`) and updated where it stands; only the new ones are sorted, and
    // BuildEvents merges the two. The order pairs are read in does not matter: each has
    // one manifold, and the lists are kept in key order.
    void BeginCollect() {
        ++stamp;
        fresh.clear();
    }
    void Collect(btPersistentManifold* m) {
        int k = m->getNumContacts();
        if (k == 0) return;
        int deepest = 0;
        for (int j = 1; j < k; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = j;
        const float distance = m->getContactPoint(deepest).getDistance();
        const Vec3 normalOnB = FromBt(m->getContactPoint(deepest).m_normalWorldOnB);
        m->clearManifold();
        // Points within Bullet's breaking threshold may still be apart: only touching
        // or overlapping shapes count.
        if (distance > 0) return;
        // The manifold's own body order, which its normal follows. The pair is the one
        // NearCallback has just found qualifying (the test is symmetric), so it is not asked
        // again.
        auto* e0 = static_cast<Entry*>(m->getBody0()->getUserPointer());
        auto* e1 = static_cast<Entry*>(m->getBody1()->getUserPointer());
        const Vec3 normal = normalOnB;  // from body1 towards body0
        Pair p;
        p.trigger = e0->trigger || e1->trigger;
        p.depth = -distance;
        p.calls = e0->calls | e1->calls;
        p.manifold = m;
        // A pair is kept lower serial first; the normal turns with it.
        const bool inOrder = e0->serial < e1->serial;
        Entry* first = inOrder ? e0 : e1;
        Entry* second = inOrder ? e1 : e0;
        p.lo = first->serial;
        p.hi = second->serial;
        p.a = first->col;
        p.b = second->col;
        p.ea = first;
        p.eb = second;
        p.normal = inOrder ? normal : -normal;
        const size_t at = static_cast<size_t>(m->m_companionIdA);
        int old = -1;
        if (at < pairs.size() && pairs[at].lo == p.lo && pairs[at].hi == p.hi &&
            pairs[at].trigger == p.trigger)
            old = static_cast<int>(at);
        else
            old = FindPair(p.lo, p.hi, p.trigger);
        // A pair marked gone was left (its leave went out); touching again, it is new.
        if (old >= 0 && pairs[static_cast<size_t>(old)].gone) old = -1;
        if (old < 0) {
            fresh.push_back(p);
            return;
        }
        Pair& q = pairs[static_cast<size_t>(old)];
        if (q.seen == stamp) return;
        p.announced = q.announced;
        p.seen = stamp;
        q = p;
    }
    void EndCollect() {
        std::sort(fresh.begin(), fresh.end(),
                  [](const Pair& x, const Pair& y) { return KeyLess(x, y.lo, y.hi, y.trigger); });
        fresh.erase(std::unique(fresh.begin(), fresh.end(),
                                [](const Pair& x, const Pair& y) {
                                    return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
                                }),
                    fresh.end());
    }

    static Vec3 Unfrozen(Vec3 v, uint8_t c) {
        if (c & Rigidbody::FreezePositionX) v.x = 0;
        if (c & Rigidbody::FreezePositionY) v.y = 0;
        if (c & Rigidbody::FreezePositionZ) v.z = 0;
        return v;
    }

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

    int BodyIndex(Rigidbody* rb) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].rb == rb) return static_cast<int>(i);
        return -1;
    }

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

    // Pushes dynamic bodies out of the solids they sank into, in pair order.
    void Resolve() {
        bool any = false;
        for (const Pair& p : found) {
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

    // Merges last step's pairs with this step's (both in key order) into `found`, the new
    // list in key order, and lists the calls: leave for a pair that stopped touching, stay
    // for one that goes on, enter for a new one. Stays and leaves nobody handles are left
    // out; enters always go in, since a later leave is owed only after one went out.
    void BuildEvents() {
        events.clear();
        found.clear();
        size_t i = 0, j = 0;
        auto add = [&](const Pair& p) {
            const uint32_t at = static_cast<uint32_t>(found.size());
            found.push_back(p);
            // The manifold keeps the pair's place for next step's look-up.
            p.manifold->m_companionIdA = static_cast<int>(at);
            return at;
        };
        while (i < pairs.size() || j < fresh.size()) {
            if (j == fresh.size() || (i < pairs.size() && KeyLess(pairs[i], fresh[j].lo,
                                                                  fresh[j].hi, fresh[j].trigger))) {
                const Pair& p = pairs[i++];
                if (p.gone) continue;  // left since last step: its leave went out then
                if (p.seen == stamp) {
                    const uint32_t at = add(p);
                    if (p.trigger && p.announced && (p.calls & Component::kTriggerStayCall))
                        events.push_back({p.a, p.b, at, EventKind::TriggerStay});
                } else if (p.trigger && p.announced && (p.calls & Component::kTriggerExitCall)) {
                    events.push_back({p.a, p.b, 0, EventKind::TriggerExit});
                }
            } else {
                const Pair& p = fresh[j++];
                const uint32_t at = add(p);
                events.push_back({p.a, p.b, at,
                                  p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter});
            }
        }
    }

    // `found` becomes the pair list; entry pointers are only good within the step.
    void Commit() {
        pairs.swap(found);
        found.clear();
        for (Pair& p : pairs) {
            p.ea = p.eb = nullptr;
            p.manifold = nullptr;
        }
    }

    void Dispatch() {
        dispatching = true;
        for (size_t k = 0; k < events.size(); ++k) {
            Event ev = events[k];
            if (ev.kind != EventKind::TriggerExit) {
                // A collider disabled by an earlier call of this step has left already.
                if (ev.a->slot_ < 0 || ev.b->slot_ < 0 || pairs[ev.pair].gone) continue;
                pairs[ev.pair].announced = true;
            }
            DeliverBoth(*ev.a, *ev.b, ev.kind);
        }
        events.clear();
        dispatching = false;
    }

    // Every slot files its pairs again (the layer matrix changed).
    void RefileAll() { refileAll = true; }

    static constexpr int kPooledManifolds = 1024;
    static constexpr int kReservedPairs = 4096;
    static constexpr int kTreeWalkStack = 1024;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<PairCache> pairCache;  // outlives the broad phase that uses it
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;
    PairFilter filter;

    std::vector<std::unique_ptr<Entry>> slots;
    std::vector<int> freeSlots;
    std::vector<std::unique_ptr<Entry>> spare;  // made ahead for slots not yet used
    size_t reserved = 0;                        // colliders Reserve has made room for
    size_t existing = 0;                        // colliders awake and not destroyed
    std::vector<Pair> pairs;                    // touching as of the last step, sorted by key
    std::vector<Pair> found;                    // this step's, sorted by key
    std::vector<Pair> fresh;                    // this step's new pairs
    std::vector<Event> events;
    std::vector<Body> bodies;  // registration order
    std::vector<Entry*> scratch;
    btAlignedObjectArray<const btDbvtNode*> nodeStack;
    uint32_t layerPairs[32];  // bit b of layerPairs[a]: layers a and b may pair
    uint32_t stamp = 0;       // counts narrow-phase passes
    bool rbDirty = false;
    bool refileAll = false;
    bool dispatching = false;
    size_t liveCount = 0;
    ptrdiff_t objectAt = 0;       // of Entry::obj in its Entry
    ptrdiff_t userPointerAt = 0;  // of the user pointer in a btCollisionObject
};

PhysicsSystem::PhysicsSystem(World&) : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

size_t PhysicsSystem::colliderCount() const { return impl_->liveCount; }
size_t PhysicsSystem::touchingPairCount() const {
    size_t n = 0;
    for (const Impl::Pair& p : impl_->pairs) n += p.gone ? 0 : 1;
    return n;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    Impl& m = *impl_;
    const uint32_t before = m.layerPairs[a];
    if (ignore) {
        m.layerPairs[a] &= ~(1u << b);
        m.layerPairs[b] &= ~(1u << a);
    } else {
        m.layerPairs[a] |= 1u << b;
        m.layerPairs[b] |= 1u << a;
    }
    if (m.layerPairs[a] != before) m.RefileAll();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersPair(a, b); }

void PhysicsSystem::ResetLayerCollisions() {
    Impl& m = *impl_;
    for (uint32_t& row : m.layerPairs) {
        if (row != kAllLayers) m.RefileAll();
        row = kAllLayers;
    }
}

void PhysicsSystem::SceneLoaded(World& world, int) {
    ResetLayerCollisions();
    const std::string& name = world.activeSceneName();
    const Json* data = name.empty() ? nullptr : Assets::Get().Scene(name);
    if (!data || !data->contains("physics")) return;
    const std::string file = "scenes/" + name + ".json";
    const Json& rec = (*data)["physics"];
    if (!rec.is_object()) throw ContentError(file, "physics", "an object");
    for (auto it = rec.begin(); it != rec.end(); ++it)
        if (it.key() != "ignoreLayerCollisions" && it.key() != "contactCapacity")
            throw ContentError(file, "physics." + it.key(),
                               "a known field (ignoreLayerCollisions, contactCapacity)");
    if (rec.contains("contactCapacity")) {
        int contacts = -1;
        const Json& v = rec["contactCapacity"];
        if (v.is_number())
            FieldCodec<int>::Read(contacts, v, ReadContext{file, "physics.contactCapacity"});
        if (contacts < 0 || contacts > kMaxContactCapacity)
            throw ContentError(file, "physics.contactCapacity",
                               "a whole number 0.." + std::to_string(kMaxContactCapacity));
        impl_->ReserveContacts(static_cast<size_t>(contacts));
    }
    if (!rec.contains("ignoreLayerCollisions")) return;
    const Json& list = rec["ignoreLayerCollisions"];
    if (!list.is_array())
        throw ContentError(file, "physics.ignoreLayerCollisions", "an array of layer pairs");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& pair = list[i];
        const std::string where = "physics.ignoreLayerCollisions[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2)
            throw ContentError(file, where, "two layers, each a number 0..31 or a layer name");
        int layer[2];
        for (int k = 0; k < 2; ++k) {
            const Json& v = pair[static_cast<size_t>(k)];
            const std::string at = where + "[" + std::to_string(k) + "]";
            layer[k] = -1;
            if (v.is_string())
                layer[k] = Layers::NameToLayer(v.get<std::string>());
            else if (v.is_number())  // checked as a whole int first, so 2^32 + 3 is no layer 3
                FieldCodec<int>::Read(layer[k], v, ReadContext{file, at});
            if (layer[k] < 0 || layer[k] >= 32)
                throw ContentError(file, at, "a layer number 0..31 or a known layer name");
        }
        IgnoreLayerCollision(layer[0], layer[1], true);
    }
}

void PhysicsSystem::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    Impl& m = *impl_;
    int slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m.slots.size());
        m.slots.push_back(nullptr);
    }
    if (!m.slots[slot]) {
        if (!m.spare.empty()) {
            m.slots[slot] = std::move(m.spare.back());
            m.spare.pop_back();
        } else {
            m.slots[slot] = std::make_unique<Impl::Entry>();
        }
    }
    Impl::Entry& e = *m.slots[slot];
    e.col = &c;
    e.owner = &c.gameObject();
    e.serial = c.serial_;
    e.cached = c.WorldShape();
    e.trigger = c.isTrigger;
    e.rb = c.attachedRigidbody();
    e.dynamic = e.rb && !e.rb->isKinematic;
    e.layer = e.owner->layer();
    e.listeners = ListenersOf(*e.owner);
    e.calls = e.listeners.calls;
    e.listenersVersion = e.owner->componentsVersion();
    // A slot changing hands belongs to a pooled object: keep it in the moving set.
    if (e.inWorld) e.moves = true;
    Impl::MakeShape(e.shape, e.cached);
    e.obj.setCollisionShape(e.shape.get());
    e.obj.setWorldTransform(Impl::TransformOf(e.cached));
    e.obj.setUserPointer(&e);
    e.obj.forceActivationState(DISABLE_DEACTIVATION);
    c.slot_ = slot;
    m.Refile(e);
    ++m.liveCount;
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    Impl& m = *impl_;
    Impl::Entry& e = *m.slots[c.slot_];
    // The slot stays in Bullet's world, paired with nothing, its shape kept for its box.
    m.world->getPairCache()->cleanProxyFromPairs(e.obj.getBroadphaseHandle(), m.dispatcher.get());
    e.col = nullptr;
    e.owner = nullptr;
    e.rb = nullptr;
    m.freeSlots.push_back(c.slot_);
    c.slot_ = -1;
    --m.liveCount;

    // Its pairs end now; the trigger ones say so to both sides. The pairs are only marked
    // (the list keeps its places while the calls of a step go out), then each leave is
    // sent; a call that makes another collider leave marks and sends in the same way.
    const uint64_t s = c.serial_;
    bool any = false;
    for (Impl::Pair& p : m.pairs)
        if (!p.gone && (p.lo == s || p.hi == s)) {
            p.gone = true;
            any = true;
        }
    if (!any) return;
    for (size_t i = 0; i < m.pairs.size(); ++i) {
        Impl::Pair& p = m.pairs[i];
        if (!p.gone || (p.lo != s && p.hi != s) || !p.trigger || !p.announced) continue;
        p.announced = false;
        if (p.calls & Component::kTriggerExitCall)
            m.DeliverBoth(*p.a, *p.b, EventKind::TriggerExit);
    }
}

void PhysicsSystem::ColliderMade() {
    Impl& m = *impl_;
    m.Reserve(++m.existing);
}

void PhysicsSystem::ColliderGone() {
    Impl& m = *impl_;
    if (m.existing > 0) --m.existing;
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
    // Entries must not keep a pointer to a body that may be freed before the next sync.
    for (auto& e : m.slots)
        if (e && e->col && e->rb == &rb) {
            e->rb = nullptr;
            e->dynamic = false;
        }
}

void PhysicsSystem::SyncTransforms() { impl_->SyncAll(); }

void PhysicsSystem::FixedStep(World&) {
    Impl& m = *impl_;
    // 1. dynamic bodies move
    m.Integrate(gravity, Time::fixedDeltaTime());
    // 2. shapes follow their nodes
    m.SyncAll();
    // 3. broad and narrow phase (the manifolds were emptied as last step read them)
    m.world->computeOverlappingPairs();
    m.BeginCollect();
    m.dispatcher->dispatchAllCollisionPairs(m.world->getPairCache(), m.world->getDispatchInfo(),
                                            m.dispatcher.get());
    m.EndCollect();
    m.BuildEvents();
    // 4. dynamic bodies leave the solids they sank into
    m.Resolve();
    // 5. calls
    m.Commit();
    m.Dispatch();
}

void PhysicsSystem::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                  std::vector<Collider*>& out) {
    Impl& m = *impl_;
    if (radius < 0) return;
    m.SyncAll();
    btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
    Impl::LeafCollector collect;
    m.scratch.clear();
    collect.out = &m.scratch;
    for (int set = 0; set < 2; ++set)
        if (m.broadphase->m_sets[set].m_root)
            m.broadphase->m_sets[set].collideTVNoStackAlloc(m.broadphase->m_sets[set].m_root,
                                                            volume, m.nodeStack, collect);
    std::sort(m.scratch.begin(), m.scratch.end(),
              [](const Impl::Entry* a, const Impl::Entry* b) { return a->serial < b->serial; });
    const Impl::Entry* last = nullptr;
    for (Impl::Entry* e : m.scratch) {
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
    btVector3 from = ToBt(origin), to = ToBt(origin + d * maxDistance);
    Impl::LayerRayCallback cb(from, to, layerMask);
    m.world->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    auto* e = static_cast<Impl::Entry*>(cb.m_collisionObject->getUserPointer());
    if (!e || !e->col) return false;
    hit.collider = e->col;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

}  // namespace platform
