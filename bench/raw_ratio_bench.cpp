// The whole simulation against its two libraries alone, in the same fight.
//
// For each monster count N the arena releases one wave of N monsters against an immortal
// hero (the monsters do not die either), runs a minute of play (pools grown, the fight on),
// then blocks of fixed steps alternate on one core:
//   - whole-sim: World::Step of the arena (one frame = one fixed step of 0.02 s);
//   - raw: a DetourCrowd crowd on a mesh built from the same scene with the same settings
//     and agent parameters, replaying the move requests the arena's agents made in the
//     block just run (new destination, stop, walk on, speed change), and a Bullet
//     collision world holding the same shapes where the arena's colliders stood, pairing
//     only what the fight listens to (anything with a rigid body against anything but the
//     untagged floor), with the touching pairs read back from the manifolds.
// Each pair of blocks (a whole-sim block and the raw replay of the same steps, one right
// after the other) gives a ratio of the two blocks' mean step times; the figure is the
// median of those ratios. A shared host runs fast and slow for seconds at a time: both
// blocks of a pair see the same spell, where the ratio of the two sides' medians could
// take one side's median from a slow spell and the other's from a fast one (it is printed
// too, with the range of the pairs' ratios). Allocations are counted at malloc level
// (AllocCounter.cpp) over the whole-sim steps only.
//
// N is the number of monsters measured: the wave is drawn from the arena's table without
// the kinds that summon (summons never die here, so with them 200 became about 300 after
// the minute, and the figure said "200" for a fight half as big again). --summoners puts
// them back to measure that fight.
//
// Movement quality of the whole-sim's crowd over the measured steps is printed beside the
// cost: how deep agents stand inside each other (mean over agents of the summed overlap of
// their discs with every other agent's, in world units) and how fast the agents that are
// walking to a destination go, as a share of their top speed.
//
//   raw_ratio_bench [--blocks N] [--steps N] [--seed N] [--crowd JSON] [--summoners]
//                   [counts...]   (default: 10 50 200)
// --seed picks the run (default 1): the fight is chaotic, so compare settings over a few.
// --crowd merges a JSON object into the arena's "navigation"."crowd" record for both sides,
// so avoidance settings can be compared without editing the scene.
// With RR_TRACE_ALLOCS=N in the environment the call stacks of the first N allocations of
// the measured whole-sim steps go to stderr.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocCounter.h"
#include "game/roster/SkeletonPoisonMage.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "testbed/arena/Arena.h"
#include "testbed/arena/ArenaWaves.h"

using platform::ColliderShape;
using platform::Vec3;

namespace {

constexpr float kStep = 0.02f;
using Clock = std::chrono::steady_clock;

game::ArenaWaves* Crowd(platform::World& world, int monsters, bool summoners) {
    game::ArenaOptions o;
    o.waves = 0;
    game::ArenaWaves* a = game::SetupArena(world, o);
    if (!a) return nullptr;
    if (!summoners)
        std::erase_if(a->enemDate, [](const game::SpawnEnemDate& e) {
            const platform::GameObject* t = e.enemy.Get();
            return t && t->GetComponent<game::SkeletonPoisonMage>();
        });
    if (a->enemDate.empty()) return nullptr;
    a->autoStart = false;
    a->firstWaveDelay = 1e9f;
    a->enemyHp = 100000;
    a->StartArena();
    if (game::UnitBace* h = a->hero.Get()) h->hpMax = h->hp = 1000000000;
    a->SpawnWave(monsters);
    return a;
}

// What one agent asked of the navigation at the end of one step.
struct AgentState {
    const platform::NavMeshAgent* agent;
    Vec3 position;
    Vec3 destination;
    float speed, radius, height, acceleration;
    bool enabled, walking, stopped;
};

// One collider as it stood in one step.
struct ShapeState {
    uint64_t serial;
    ColliderShape shape;
    bool mover;  // has a rigid body
    bool floor;  // static and untagged: nobody listens to it
};

struct StepRecord {
    std::vector<AgentState> agents;
    std::vector<ShapeState> shapes;
};

// Crowd movement over the measured steps.
struct Quality {
    double overlap = 0;  // summed over agents and steps
    double agentSteps = 0;
    double speedShare = 0;  // summed over walking agents and steps
    double walkingSteps = 0;

    void Add(const StepRecord& r, const std::vector<Vec3>& velocities) {
        const size_t n = r.agents.size();
        for (size_t i = 0; i < n; ++i) {
            const AgentState& a = r.agents[i];
            if (!a.enabled) continue;
            agentSteps += 1;
            for (size_t j = 0; j < n; ++j) {
                const AgentState& b = r.agents[j];
                if (j == i || !b.enabled) continue;
                const float dx = a.position.x - b.position.x, dz = a.position.z - b.position.z;
                const float reach = a.radius + b.radius;
                const float d2 = dx * dx + dz * dz;
                if (d2 < reach * reach) overlap += reach - std::sqrt(d2);
            }
            if (a.walking && !a.stopped && a.speed > 0) {
                const Vec3 v = velocities[i];
                speedShare +=
                    std::min(1.0, std::sqrt(double(v.x) * v.x + double(v.z) * v.z) / a.speed);
                walkingSteps += 1;
            }
        }
    }
    double MeanOverlap() const { return agentSteps > 0 ? overlap / agentSteps : 0; }
    double MeanSpeedShare() const { return walkingSteps > 0 ? speedShare / walkingSteps : 0; }
};

void Capture(platform::World& world, StepRecord& r, std::vector<Vec3>* velocities = nullptr) {
    r.agents.clear();
    r.shapes.clear();
    if (velocities) velocities->clear();
    static std::vector<platform::Collider*> cols;
    for (platform::GameObject* o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        if (auto* a = o->GetComponent<platform::NavMeshAgent>()) {
            r.agents.push_back({a, a->transform().position(), a->destination(), a->speed, a->radius,
                                a->height, a->acceleration,
                                a->isActiveAndEnabled() && a->isOnNavMesh(), a->hasPath(),
                                a->isStopped});
            if (velocities) velocities->push_back(a->velocity());
        }
        cols.clear();
        o->GetComponents(cols);
        for (platform::Collider* c : cols) {
            if (!c->isActiveAndEnabled()) continue;
            const bool mover = c->attachedRigidbody() != nullptr;
            r.shapes.push_back({c->serial(), c->WorldShape(), mover,
                                !mover && !c->isTrigger && o->CompareTag("Untagged")});
        }
    }
}

// DetourCrowd and Bullet, nothing else.
class RawFight {
public:
    RawFight(platform::World& world, const platform::NavSettings& settings,
             const platform::CrowdSettings& crowdSettings)
        : crowdSettings_(crowdSettings) {
        std::vector<ColliderShape> solids;
        std::vector<platform::Collider*> cols;
        for (platform::GameObject* o : world.objects()) {
            if (o->isDestroying() || !o->activeInHierarchy()) continue;
            if (o->GetComponent<platform::NavMeshAgent>()) continue;
            cols.clear();
            o->GetComponents(cols);
            for (platform::Collider* c : cols)
                if (c->isActiveAndEnabled() && !c->isTrigger && !c->attachedRigidbody())
                    solids.push_back(c->WorldShape());
        }
        unsigned char* data = nullptr;
        int size = 0;
        if (!platform::NavMeshBuilder::Build(settings, solids, {}, &data, &size)) std::abort();
        mesh_ = dtAllocNavMesh();
        if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) std::abort();
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 4096);
        crowd_ = dtAllocCrowd();
        crowd_->init(settings.maxAgents, std::max(settings.agentRadius, 1.0f), mesh_);
        dtQueryFilter* f = crowd_->getEditableFilter(0);
        f->setIncludeFlags(platform::NavMeshBuilder::kWalkFlag);
        f->setExcludeFlags(platform::NavMeshBuilder::kBlockedFlag);
        filter_ = *f;
        const platform::CrowdSettings& c = crowdSettings_;
        dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
        avoid.velBias = c.velBias;
        avoid.weightDesVel = c.weightDesVel;
        avoid.weightCurVel = c.weightCurVel;
        avoid.weightSide = c.weightSide;
        avoid.weightToi = c.weightToi;
        avoid.horizTime = c.horizTime;
        avoid.adaptiveDivs = static_cast<unsigned char>(c.adaptiveDivs);
        avoid.adaptiveRings = static_cast<unsigned char>(c.adaptiveRings);
        avoid.adaptiveDepth = static_cast<unsigned char>(c.adaptiveDepth);
        crowd_->setObstacleAvoidanceParams(0, &avoid);

        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 16384;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
        config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        broadphase_ = std::make_unique<btDbvtBroadphase>();
        bt_ =
            std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
        bt_->setForceUpdateAllAabbs(false);
    }
    ~RawFight() {
        for (auto& [serial, b] : bodies_)
            if (b->inWorld) bt_->removeCollisionObject(&b->obj);
        bt_.reset();
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    void Step(const StepRecord& r) {
        // Navigation: the arena's requests of this step, then one crowd update.
        const auto t0 = Clock::now();
        for (const AgentState& s : r.agents) Apply(s);
        crowd_->update(kStep, nullptr);
        const auto t1 = Clock::now();
        crowdMs_ += std::chrono::duration<double, std::milli>(t1 - t0).count();
        // Collision: the shapes where the arena had them, then broad and narrow phase.
        ++stamp_;
        for (const ShapeState& s : r.shapes) Place(s);
        for (auto& [serial, b] : bodies_)
            if (b->inWorld && b->stamp != stamp_) {
                bt_->removeCollisionObject(&b->obj);
                b->inWorld = false;
            }
        bt_->performDiscreteCollisionDetection();
        touching_ = 0;
        for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
            if (dispatcher_->getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching_;
        collideMs_ += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        ++steps_;
    }
    int touching() const { return touching_; }
    double crowdMs() const { return steps_ ? crowdMs_ / steps_ : 0; }
    double collideMs() const { return steps_ ? collideMs_ / steps_ : 0; }

private:
    struct Agent {
        int index = -1;
        Vec3 destination;
        bool walking = false, stopped = false;
        float speed = 0;
    };
    struct Body {
        btCollisionObject obj;
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape dims;
        bool inWorld = false;
        bool mover = false;
        uint64_t stamp = 0;
    };

    dtCrowdAgentParams ParamsOf(const AgentState& s) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, s.radius);
        p.height = std::max(0.01f, s.height);
        p.maxAcceleration = std::max(0.0f, s.acceleration);
        p.maxSpeed = std::max(0.0f, s.speed);
        const platform::CrowdSettings& c = crowdSettings_;
        p.collisionQueryRange = p.radius * c.collisionQueryRange;
        p.pathOptimizationRange = p.radius * c.pathOptimizationRange;
        p.separationWeight = c.separationWeight;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (c.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        if (c.separation) p.updateFlags |= DT_CROWD_SEPARATION;
        return p;
    }

    void Apply(const AgentState& s) {
        Agent& a = agents_[s.agent];
        if (!s.enabled) {
            if (a.index >= 0) crowd_->removeAgent(a.index);
            a = Agent{};
            return;
        }
        dtCrowdAgentParams p = ParamsOf(s);
        if (a.index < 0) {
            float pos[3] = {s.position.x, s.position.y, s.position.z}, n[3];
            const float ext[3] = {2, std::max(0.5f, s.height), 2};
            dtPolyRef ref = 0;
            query_->findNearestPoly(pos, ext, &filter_, &ref, n);
            a.index = crowd_->addAgent(n, &p);
            a.walking = a.stopped = false;
            a.speed = s.speed;
            if (a.index < 0) return;
        } else if (s.speed != a.speed) {
            crowd_->updateAgentParameters(a.index, &p);
            a.speed = s.speed;
        }
        const bool move = s.walking && !s.stopped;
        if (move && (!(a.walking && !a.stopped) || !(s.destination == a.destination))) {
            float t[3] = {s.destination.x, s.destination.y, s.destination.z}, n[3];
            const float ext[3] = {2, 4, 2};
            dtPolyRef ref = 0;
            query_->findNearestPoly(t, ext, &filter_, &ref, n);
            if (ref) crowd_->requestMoveTarget(a.index, ref, n);
        } else if (!move && a.walking && !a.stopped) {
            crowd_->resetMoveTarget(a.index);
        }
        a.walking = s.walking;
        a.stopped = s.stopped;
        a.destination = s.destination;
    }

    static btTransform TransformOf(const ColliderShape& s) {
        return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                           btVector3(s.center.x, s.center.y, s.center.z));
    }
    static std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
        switch (s.kind) {
            case ColliderShape::Kind::Box:
                return std::make_unique<btBoxShape>(
                    btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
            case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
            case ColliderShape::Kind::Capsule:
                if (s.halfSegment <= 0) return std::make_unique<btSphereShape>(s.radius);
                if (s.axis == 0)
                    return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2);
                if (s.axis == 2)
                    return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2);
                return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2);
        }
        return nullptr;
    }
    static bool SameDims(const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
               a.halfSegment == b.halfSegment && a.axis == b.axis;
    }

    void Place(const ShapeState& s) {
        if (s.floor) return;
        std::unique_ptr<Body>& slot = bodies_[s.serial];
        if (!slot) slot = std::make_unique<Body>();
        Body& b = *slot;
        b.stamp = stamp_;
        const bool reshape = !b.shape || !SameDims(b.dims, s.shape);
        if (b.inWorld && (reshape || b.mover != s.mover)) {
            bt_->removeCollisionObject(&b.obj);
            b.inWorld = false;
        }
        if (reshape) {
            b.shape = MakeShape(s.shape);
            b.obj.setCollisionShape(b.shape.get());
        }
        b.dims = s.shape;
        b.obj.setWorldTransform(TransformOf(s.shape));
        if (!b.inWorld) {
            b.mover = s.mover;
            // Movers pair with everything; fixed shapes only with movers.
            const int group =
                s.mover ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
            const int mask =
                s.mover ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::DefaultFilter;
            b.obj.setCollisionFlags(s.mover ? btCollisionObject::CF_KINEMATIC_OBJECT
                                            : btCollisionObject::CF_STATIC_OBJECT);
            b.obj.forceActivationState(DISABLE_DEACTIVATION);
            bt_->addCollisionObject(&b.obj, group, mask);
            b.inWorld = true;
        } else if (s.mover) {
            bt_->updateSingleAabb(&b.obj);
        }
    }

    platform::CrowdSettings crowdSettings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::unordered_map<const platform::NavMeshAgent*, Agent> agents_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> bt_;
    std::unordered_map<uint64_t, std::unique_ptr<Body>> bodies_;
    uint64_t stamp_ = 0;
    int touching_ = 0;
    double crowdMs_ = 0, collideMs_ = 0;
    long steps_ = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct Options {
    int blocks = 15, steps = 50;
    uint64_t seed = 1;
    bool summoners = false;
    std::string crowd;
};

void Measure(int monsters, const Options& opt) {
    const int blocks = opt.blocks, steps = opt.steps;
    const std::string& crowd = opt.crowd;
    if (!crowd.empty()) {
        platform::Assets::EnsureDefaultContent();
        const platform::Json* base = platform::Assets::Get().Scene("arena");
        if (!base) {
            std::printf("no arena scene\n");
            std::exit(2);
        }
        platform::Json scene = *base;
        platform::Json patch = platform::Json::parse(crowd, nullptr, false);
        if (!patch.is_object()) {
            std::fprintf(stderr, "--crowd takes a JSON object\n");
            std::exit(2);
        }
        for (auto it = patch.begin(); it != patch.end(); ++it)
            scene["navigation"]["crowd"][it.key()] = it.value();
        platform::Assets::Get().AddScene("arena", std::move(scene));
    }
    platform::World world;
    platform::HeadlessDriver driver(world, opt.seed, kStep);
    game::ArenaWaves* arena = Crowd(world, monsters, opt.summoners);
    if (!arena) {
        std::printf("arena scene has no director, or no monster kind to draw\n");
        std::exit(2);
    }
    driver.GameSeconds(60);  // a minute of play: the pools and the libraries' arrays have grown

    const platform::Json* scene = platform::Assets::Get().Scene("arena");
    platform::NavSettings settings;
    if (scene && scene->contains("navigation"))
        settings = platform::NavSettings::FromJson((*scene)["navigation"], "scenes/arena.json");
    RawFight raw(world, settings, settings.crowd);

    std::vector<StepRecord> records(static_cast<size_t>(steps));
    std::vector<Vec3> velocities;
    Quality quality;
    std::vector<double> whole, bare;
    size_t allocs = 0;
    long counted = 0;
    // One warm-up pair of blocks so the raw side's tables have grown too.
    const char* trace = std::getenv("RR_TRACE_ALLOCS");
    int traceLeft = trace ? std::atoi(trace) : 0;
    for (int b = -1; b < blocks; ++b) {
        double t = 0;
        for (StepRecord& r : records) {
            if (b >= 0) TraceAllocations(traceLeft);
            const size_t a0 = AllocCount();
            const auto t0 = Clock::now();
            world.Step(kStep);
            const auto t1 = Clock::now();
            const size_t a1 = AllocCount();
            if (b >= 0) traceLeft = TraceAllocations(0);
            t += std::chrono::duration<double, std::milli>(t1 - t0).count();
            if (b >= 0) {
                allocs += a1 - a0;
                ++counted;
            }
            Capture(world, r, &velocities);
            if (b >= 0) quality.Add(r, velocities);
        }
        if (b >= 0) whole.push_back(t / steps);
        t = 0;
        for (const StepRecord& r : records) {
            const auto t0 = Clock::now();
            raw.Step(r);
            t += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        if (b >= 0) bare.push_back(t / steps);
    }
    const double w = Median(whole), r = Median(bare);
    std::vector<double> pairs;
    for (size_t i = 0; i < whole.size() && i < bare.size(); ++i)
        if (bare[i] > 0) pairs.push_back(whole[i] / bare[i]);
    const double figure = Median(pairs);
    const auto [lo, hi] = std::minmax_element(pairs.begin(), pairs.end());
    std::printf("whole-sim/raw at %d monsters: %.2f\n", monsters, figure);
    std::printf("  block pairs' ratios %.2f-%.2f; ratio of the block medians %.2f\n",
                pairs.empty() ? 0.0 : *lo, pairs.empty() ? 0.0 : *hi, r > 0 ? w / r : 0.0);
    std::printf(
        "  whole-sim %.3f ms/step, raw %.3f ms/step (crowd %.3f, collision %.3f), allocations "
        "%.2f/step\n",
        w, r, raw.crowdMs(), raw.collideMs(),
        counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0.0);
    std::printf("  %d monsters alive, touching pairs: whole-sim %zu, raw %d\n", arena->Alive(),
                world.System<platform::PhysicsSystem>().touchingPairCount(), raw.touching());
    std::printf("  crowd: overlap %.4f per agent, walking agents at %.1f%% of top speed\n",
                quality.MeanOverlap(), 100.0 * quality.MeanSpeedShare());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--blocks") && i + 1 < argc)
            opt.blocks = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc)
            opt.steps = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            opt.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--crowd") && i + 1 < argc)
            opt.crowd = argv[++i];
        else if (!std::strcmp(argv[i], "--summoners"))
            opt.summoners = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {10, 50, 200};
    if (opt.blocks < 1 || opt.steps < 1) {
        std::fprintf(stderr,
                     "usage: raw_ratio_bench [--blocks N] [--steps N] [--seed N] [--crowd JSON] "
                     "[--summoners] [monster counts...]\n");
        return 2;
    }
    for (int n : counts) Measure(n, opt);
    return 0;
}
