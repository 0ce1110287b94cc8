#include "platform/physics/BulletWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstddef>

#include "platform/physics/BulletHeap.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/LayerMatrix.h"

namespace platform {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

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

// A slot with its Bullet object, whose user pointer is the slot. Lives behind a pointer:
// Bullet keeps the object's address.
struct SlotBody : ColliderSlot {
    btCollisionObject obj;
    ShapeSlot shape;
};

SlotBody& BodyOf(ColliderSlot& s) { return static_cast<SlotBody&>(s); }

ColliderSlot* SlotOf(const btCollisionObject* o) {
    return static_cast<ColliderSlot*>(o->getUserPointer());
}
ColliderSlot* SlotOf(const btBroadphaseProxy* p) {
    return SlotOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

void MakeShape(ShapeSlot& slot, const ColliderShape& s) {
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

btTransform TransformOf(const ColliderShape& s) {
    return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                       ToBt(s.center));
}

}  // namespace

struct BulletWorld::Impl {
    // Keeps the broad phase from pairing colliders that can never report to each other,
    // so the narrow phase only runs where a call or a push may come of it.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const ColliderSlot* e0 = SlotOf(p0);
            const ColliderSlot* e1 = SlotOf(p1);
            return e0 && e1 && Qualifies(*e0, *e1, impl->layers);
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
            const ColliderSlot* e0 = SlotOf(o0);
            const ColliderSlot* e1 = SlotOf(o1);
            return e0 && e1 && Qualifies(*e0, *e1, impl->layers);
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
        const ColliderSlot* e0 = SlotOf(o0);
        const ColliderSlot* e1 = SlotOf(o1);
        if (!e0 || !e1 || !Qualifies(*e0, *e1, m.layers)) return;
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
        if (manifold) m.Read(*manifold);
    }
    // Hands the book the pair's deepest contact, and empties the manifold, so that every
    // contact read next step is found in that step, not kept from this one. The pair is the
    // one NearCallback has just found qualifying (the test is symmetric), so it is not asked
    // again. The manifold's spare companion field keeps the pair's place in the book from
    // step to step (the book notes it there when it files the pair).
    void Read(btPersistentManifold& m) {
        const int k = m.getNumContacts();
        if (k == 0) return;
        int deepest = 0;
        for (int j = 1; j < k; ++j)
            if (m.getContactPoint(j).getDistance() < m.getContactPoint(deepest).getDistance())
                deepest = j;
        const float distance = m.getContactPoint(deepest).getDistance();
        const Vec3 normalOnB = FromBt(m.getContactPoint(deepest).m_normalWorldOnB);
        m.clearManifold();
        // Points within Bullet's breaking threshold may still be apart: only touching or
        // overlapping shapes count.
        if (distance > 0) return;
        ContactSample s;
        s.a = SlotOf(m.getBody0());  // the manifold's own body order, which its normal follows
        s.b = SlotOf(m.getBody1());
        s.depth = -distance;
        s.normal = normalOnB;  // from body1 towards body0
        s.placeHint = m.m_companionIdA;
        s.placeNote = &m.m_companionIdA;
        book->Add(s);
    }

    // Bullet's broad-phase tree walk, reporting leaves into a caller-owned list.
    struct LeafCollector : btDbvt::ICollide {
        std::vector<ColliderSlot*>* out = nullptr;
        void Process(const btDbvtNode* leaf) override {
            if (ColliderSlot* e = SlotOf(static_cast<const btBroadphaseProxy*>(leaf->data)))
                out->push_back(e);
        }
    };

    struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
        uint32_t mask;
        LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m)
            : ClosestRayResultCallback(from, to), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderSlot* e = SlotOf(proxy);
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

    explicit Impl(const LayerMatrix& l) : layers(l) {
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
            const SlotBody probe{};
            objectAt = reinterpret_cast<const char*>(&probe.obj) -
                       reinterpret_cast<const char*>(static_cast<const ColliderSlot*>(&probe));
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
        // The order calls go out in is the book's own (pairs sorted by serials), so Bullet's
        // deterministic pair pass, which sorts and copies the pair array every step, is left off.
        world->getDispatchInfo().m_deterministicOverlappingPairs = false;
        world->setForceUpdateAllAabbs(false);
        filter.impl = this;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        bodies.reserve(2048);
        freeSlots.reserve(2048);
        nodeStack.reserve(256);
    }
    ~Impl() {
        for (auto& b : bodies)
            if (b->inWorld) world->removeCollisionObject(&b->obj);
        world.reset();
        broadphase.reset();
    }

    // Drops the slot's pairs (and the algorithms made for its old shape) and files its
    // box again, so the broad phase judges its pairs afresh.
    void Refile(SlotBody& b) {
        if (!b.inWorld) {
            world->addCollisionObject(&b.obj);
            b.inWorld = true;
            return;
        }
        btBroadphaseProxy* proxy = b.obj.getBroadphaseHandle();
        world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
        btVector3 lo, hi;
        b.obj.getCollisionShape()->getAabb(b.obj.getWorldTransform(), lo, hi);
        // The same box updateSingleAabb files: the shape's, widened by the contact threshold.
        const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                               gContactBreakingThreshold);
        broadphase->setAabbForceUpdate(proxy, lo - margin, hi + margin, dispatcher.get());
    }

    static constexpr int kPooledManifolds = 1024;
    static constexpr int kReservedPairs = 4096;
    static constexpr int kTreeWalkStack = 1024;

    const LayerMatrix& layers;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<PairCache> pairCache;  // outlives the broad phase that uses it
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;
    PairFilter filter;
    std::vector<std::unique_ptr<SlotBody>> bodies;  // by slot index
    std::vector<int> freeSlots;
    std::vector<std::unique_ptr<SlotBody>> spare;  // made ahead for slots not yet used
    size_t reserved = 0;                           // colliders Reserve has made room for
    btAlignedObjectArray<const btDbvtNode*> nodeStack;
    ContactPairs* book = nullptr;  // during Collide
    ptrdiff_t objectAt = 0;        // of SlotBody::obj from its slot
    ptrdiff_t userPointerAt = 0;   // of the user pointer in a btCollisionObject
};

BulletWorld::BulletWorld(const LayerMatrix& layers) : impl_(std::make_unique<Impl>(layers)) {
    slots_.reserve(2048);
}

BulletWorld::~BulletWorld() = default;

int BulletWorld::TakeSlot() {
    Impl& m = *impl_;
    if (!m.freeSlots.empty()) {
        const int slot = m.freeSlots.back();
        m.freeSlots.pop_back();
        return slot;
    }
    std::unique_ptr<SlotBody> b;
    if (!m.spare.empty()) {
        b = std::move(m.spare.back());
        m.spare.pop_back();
    } else {
        b = std::make_unique<SlotBody>();
    }
    slots_.push_back(b.get());
    m.bodies.push_back(std::move(b));
    return static_cast<int>(slots_.size() - 1);
}

void BulletWorld::File(ColliderSlot& s) {
    SlotBody& b = BodyOf(s);
    // A slot changing hands belongs to a pooled object: keep it in the moving set.
    if (b.inWorld) b.moves = true;
    MakeShape(b.shape, s.cached);
    b.obj.setCollisionShape(b.shape.get());
    b.obj.setWorldTransform(TransformOf(s.cached));
    b.obj.setUserPointer(&s);
    b.obj.forceActivationState(DISABLE_DEACTIVATION);
    impl_->Refile(b);
}

void BulletWorld::Refile(ColliderSlot& s, bool reshaped) {
    SlotBody& b = BodyOf(s);
    if (reshaped) {
        MakeShape(b.shape, s.cached);
        b.obj.setCollisionShape(b.shape.get());
    }
    b.obj.setWorldTransform(TransformOf(s.cached));
    impl_->Refile(b);
}

void BulletWorld::Move(ColliderSlot& s) {
    SlotBody& b = BodyOf(s);
    b.obj.setWorldTransform(TransformOf(s.cached));
    b.moves = true;
    impl_->world->updateSingleAabb(&b.obj);
}

void BulletWorld::KeepMoving(ColliderSlot& s) { impl_->world->updateSingleAabb(&BodyOf(s).obj); }

void BulletWorld::GiveBack(int index) {
    Impl& m = *impl_;
    SlotBody& b = *m.bodies[static_cast<size_t>(index)];
    // The slot stays in Bullet's world, paired with nothing, its shape kept for its box.
    m.world->getPairCache()->cleanProxyFromPairs(b.obj.getBroadphaseHandle(), m.dispatcher.get());
    b.Clear();
    m.freeSlots.push_back(index);
}

// Room for `colliders` colliders at once: their slots, and the blocks Bullet takes for
// their broad-phase proxies and tree nodes (a leaf and its parent per collider, in
// whichever of the tree's two sets it stands).
void BulletWorld::Reserve(size_t colliders) {
    Impl& m = *impl_;
    if (colliders <= m.reserved) return;
    m.reserved = std::max({colliders, m.reserved * 2, size_t{64}});
    if (slots_.capacity() < m.reserved) slots_.reserve(m.reserved);
    if (m.bodies.capacity() < m.reserved) m.bodies.reserve(m.reserved);
    if (m.freeSlots.capacity() < m.reserved) m.freeSlots.reserve(m.reserved);
    size_t made = m.spare.size() + m.bodies.size();
    m.spare.reserve(m.reserved);
    for (; made < m.reserved; ++made) m.spare.push_back(std::make_unique<SlotBody>());
    BulletHeap::Reserve(sizeof(btDbvtProxy), m.reserved);
    BulletHeap::Reserve(sizeof(btDbvtNode), 2 * m.reserved + 8);
}

// Beyond the dispatcher's pools: the blocks of their manifolds and of the algorithm that
// capsules and boxes pair with.
void BulletWorld::ReserveContacts(size_t contacts) {
    if (contacts <= static_cast<size_t>(Impl::kPooledManifolds)) return;
    const size_t beyond = contacts - static_cast<size_t>(Impl::kPooledManifolds);
    BulletHeap::Reserve(sizeof(btPersistentManifold), beyond);
    BulletHeap::Reserve(sizeof(btConvexConvexAlgorithm), beyond);
}

void BulletWorld::Collide(ContactPairs& book) {
    Impl& m = *impl_;
    m.world->computeOverlappingPairs();
    m.book = &book;
    m.dispatcher->dispatchAllCollisionPairs(m.world->getPairCache(), m.world->getDispatchInfo(),
                                            m.dispatcher.get());
    m.book = nullptr;
}

void BulletWorld::Overlap(Vec3 center, float radius, std::vector<ColliderSlot*>& out) {
    Impl& m = *impl_;
    btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
    Impl::LeafCollector collect;
    collect.out = &out;
    for (btDbvt& set : m.broadphase->m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, m.nodeStack, collect);
}

bool BulletWorld::Raycast(Vec3 from, Vec3 to, uint32_t layerMask, ColliderSlot*& hit, Vec3& point,
                          Vec3& normal, float& fraction) {
    const btVector3 a = ToBt(from), b = ToBt(to);
    Impl::LayerRayCallback cb(a, b, layerMask);
    impl_->world->rayTest(a, b, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    ColliderSlot* e = SlotOf(cb.m_collisionObject);
    if (!e || !e->col) return false;
    hit = e;
    point = FromBt(cb.m_hitPointWorld);
    normal = FromBt(cb.m_hitNormalWorld);
    fraction = cb.m_closestHitFraction;
    return true;
}

}  // namespace platform
