#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateHash.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Lower bound for the arrival distance, so an agent whose stoppingDistance is 0 can still arrive
// without hitting its goal exactly.
constexpr float kArriveDistance = 0.05f;
constexpr unsigned char kWalkableArea = 63;  // Recast's RC_WALKABLE_AREA
constexpr int kObstacleAreas = 62;           // area ids 1..62 tell obstacles apart
// Half extents of the search box used to snap goals and path ends: up to 2 units sideways and 4 up
// or down.
const float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};

void Copy(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }

// An obstacle's oriented box in world space. Equality is exact on every component, so the
// slightest move, turn or resize counts as a change in CheckObstacles.
struct Footprint {
    Vec3 center;
    Quat rotation;
    Vec3 half;
    bool operator==(const Footprint&) const = default;
};

// Mirrored nodes have negative scale, hence the absolute values: a size of 1 under a scale of -2
// gives a half extent of 1, not -1.
Footprint FootprintOf(const NavMeshObstacle& o) {
    const Node& n = o.transform();
    Vec3 s = Vec3::Scale(o.size, n.lossyScale());
    return {n.TransformPoint(o.center),
            n.rotation(),
            {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f}};
}

// Looks only at x and z. For the square (0,0), (2,0), (2,2), (0,2), the point (1,1) gives four
// positive cross products and is inside; (3,1) gives +2 on the first edge and -2 on the second and
// is outside. A point on an edge gives 0, which counts for neither side, so it is inside.
bool InsideQuad(const Vec3 (&q)[4], float x, float z) {
    // Convex quad, either winding: the point is on the same side of all four edges.
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3& a = q[i];
        const Vec3& b = q[(i + 1) % 4];
        float c = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        if (c > 0) ++pos;
        if (c < 0) ++neg;
    }
    return pos == 0 || neg == 0;
}

}  // namespace

struct NavigationSystem::Impl {
    // One slot per registered obstacle; o is null while the slot is free. The polys are references
    // into the current mesh and mean nothing after it is freed.
    struct Obstacle {
        NavMeshObstacle* o = nullptr;
        bool inMesh = false;  // its footprint was cut into the current mesh
        Footprint built;      // the footprint that was cut
        NavArea area;
        std::vector<dtPolyRef> polys;
    };
    // One slot per registered agent. The applied copy holds what the crowd was last told, so
    // PrepareAgents only sends real changes.
    struct AgentSlot {
        NavMeshAgent* a = nullptr;
        dtCrowdAgentParams applied{};
    };

    explicit Impl(World& w) : world(w) {
        filter.setIncludeFlags(NavMeshBuilder::kWalkFlag);
        filter.setExcludeFlags(NavMeshBuilder::kBlockedFlag);
        agents.reserve(256);
        freeAgents.reserve(256);
        obstacles.reserve(64);
        freeObstacles.reserve(64);
        // A system made after its scene loaded has missed SceneLoaded: build on first use.
        pendingScene = !w.activeSceneName().empty();
    }
    ~Impl() { FreeMesh(); }

    // Crowd and query hold pointers to the mesh, so they go first. Agents lose their crowd index
    // and obstacles their polygon references, because both point into what is freed here. The
    // pointers are nulled, so calling this again does no harm.
    void FreeMesh() {
        for (AgentSlot& s : agents)
            if (s.a) s.a->crowdIndex_ = -1;
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        for (Obstacle& o : obstacles) {
            o.inMesh = false;
            o.polys.clear();
        }
    }

    void EnsureScene() {
        if (!pendingScene) return;
        // Cleared before loading, so a load that throws is not started again by the next call.
        pendingScene = false;
        LoadFromScene();
    }

    void LoadFromScene() {
        const std::string& name = world.activeSceneName();
        const Json* data = name.empty() ? nullptr : Assets::Get().Scene(name);
        // Forget the old scene's mesh first, so bad content fails once and leaves no mesh.
        FreeMesh();
        hasInput = false;
        // Recorded even when no mesh follows. Together with hasInput being false this keeps
        // AfterUpdate from loading the same scene again each frame.
        meshScene = name;
        NavSettings settings;
        if (data && data->contains("navigation")) {
            const Json& rec = (*data)["navigation"];
            // An explicit null or false switches navigation off for the scene. A missing record or
            // true builds with default settings, and any other value is parsed as settings.
            if (rec.is_null() || (rec.is_boolean() && !rec.get<bool>())) {
                hasInput = false;
                FreeMesh();
                return;
            }
            if (!rec.is_boolean())
                settings = NavSettings::FromJson(rec, "scenes/" + name + ".json");
        }
        BuildFromWorld(settings);
    }

    void BuildFromWorld(const NavSettings& settings) {
        NavBuildInput in;
        in.settings = settings;
        if (settings.useColliders) {
            std::vector<Collider*> cols;
            for (GameObject* o : world.objects()) {
                if (o->isDestroying() || !o->activeInHierarchy()) continue;
                // Agents would otherwise become walls in their own mesh. Obstacles are left out
                // because Rebuild cuts them in separately, where they can be opened and closed
                // again.
                if (o->GetComponent<NavMeshAgent>() || o->GetComponent<NavMeshObstacle>()) continue;
                cols.clear();
                o->GetComponents(cols);
                for (Collider* c : cols)
                    if (c->isActiveAndEnabled() && !c->isTrigger && !c->attachedRigidbody())
                        in.solids.push_back(c->WorldShape());
            }
        }
        Build(in);
    }

    // Keeps a copy of the geometry, since later obstacle changes call Rebuild without a caller to
    // supply it again. Clears pendingScene so that EnsureScene does not replace this mesh with the
    // scene's own.
    bool Build(const NavBuildInput& in) {
        meshScene = world.activeSceneName();
        input = in;
        for (const NavBox& b : in.settings.boxes) {
            ColliderShape s;
            s.kind = ColliderShape::Kind::Box;
            s.center = b.center;
            s.rotation = b.rotation;
            s.halfExtents = {std::fabs(b.size.x) * 0.5f, std::fabs(b.size.y) * 0.5f,
                             std::fabs(b.size.z) * 0.5f};
            input.solids.push_back(s);
        }
        // The boxes now live in input.solids; leaving them here too would hold the same geometry
        // twice.
        input.settings.boxes.clear();
        hasInput = true;
        pendingScene = false;
        return Rebuild();
    }

    // Turns a footprint into the region to cut: a quad seen from above plus a height range. An
    // unrotated box with half extents 1 by 0.5 and an agent radius of 0.5 gives a quad reaching
    // 1.5 by 1 from its centre. The corners go round the rectangle in order, as InsideQuad needs.
    NavArea AreaOf(const Footprint& f, unsigned char id) const {
        const NavSettings& s = input.settings;
        NavArea a;
        a.area = id;
        // Widened by the agent radius: the mesh keeps agent centres that far from walls,
        // and a closed obstacle must do the same.
        float hx = f.half.x + s.agentRadius, hz = f.half.z + s.agentRadius;
        Vec3 ax = f.rotation * Vec3::Right(), az = f.rotation * Vec3::Forward(),
             ay = f.rotation * Vec3::Up();
        const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) a.corners[i] = f.center + ax * (hx * sx[i]) + az * (hz * sz[i]);
        // Half the height of the rotated box, found by projecting its three half axes onto world
        // up. The bottom is lowered further by the climb height and one cell: centre 1, half
        // height 1, climb 0.4 and cell 0.2 give a range from -0.6 to 2.
        float ey =
            std::fabs(ax.y) * f.half.x + std::fabs(ay.y) * f.half.y + std::fabs(az.y) * f.half.z;
        a.ymin = f.center.y - ey - s.agentMaxClimb - s.cellHeight;
        a.ymax = f.center.y + ey;
        return a;
    }

    bool Rebuild() {
        dirty = false;
        FreeMesh();
        ++buildCount;
        std::vector<NavArea> areas;
        int k = 0;
        for (Obstacle& o : obstacles) {
            if (!o.o) continue;
            o.built = FootprintOf(*o.o);
            o.area = AreaOf(o.built, static_cast<unsigned char>(1 + (k++ % kObstacleAreas)));
            areas.push_back(o.area);
        }
        unsigned char* data = nullptr;
        int size = 0;
        if (!NavMeshCache::Build(input.settings, input.solids, areas, &data, &size)) return false;
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            if (mesh)
                dtFreeNavMesh(mesh);
            else
                dtFree(data);
            mesh = nullptr;
            return false;
        }
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        float maxRadius = std::max(input.settings.agentRadius, 1.0f);
        if (!query || dtStatusFailed(query->init(mesh, 4096)) || !crowd ||
            !crowd->init(input.settings.maxAgents, maxRadius, mesh)) {
            FreeMesh();
            return false;
        }
        const CrowdSettings& c = input.settings.crowd;
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        avoid.velBias = c.velBias;
        avoid.weightDesVel = c.weightDesVel;
        avoid.weightCurVel = c.weightCurVel;
        avoid.weightSide = c.weightSide;
        avoid.weightToi = c.weightToi;
        avoid.horizTime = c.horizTime;
        avoid.adaptiveDivs = static_cast<unsigned char>(c.adaptiveDivs);
        avoid.adaptiveRings = static_cast<unsigned char>(c.adaptiveRings);
        avoid.adaptiveDepth = static_cast<unsigned char>(c.adaptiveDepth);
        crowd->setObstacleAvoidanceParams(0, &avoid);
        dtQueryFilter* cf = crowd->getEditableFilter(0);
        cf->setIncludeFlags(NavMeshBuilder::kWalkFlag);
        cf->setExcludeFlags(NavMeshBuilder::kBlockedFlag);

        // Which polygons lie under which obstacle.
        const dtNavMesh* cm = mesh;
        const dtMeshTile* tile = cm->getTile(0);
        if (tile && tile->header) {
            dtPolyRef base = mesh->getPolyRefBase(tile);
            for (int ip = 0; ip < tile->header->polyCount; ++ip) {
                const dtPoly& p = tile->polys[ip];
                unsigned char area = p.getArea();
                if (area == kWalkableArea || p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                    continue;
                float cx = 0, cy = 0, cz = 0;
                for (int v = 0; v < p.vertCount; ++v) {
                    const float* pv = &tile->verts[p.verts[v] * 3];
                    cx += pv[0];
                    cy += pv[1];
                    cz += pv[2];
                }
                cx /= p.vertCount;
                cy /= p.vertCount;
                cz /= p.vertCount;
                for (Obstacle& o : obstacles)
                    if (o.o && o.area.area == area && InsideQuad(o.area.corners, cx, cz) &&
                        cy >= o.area.ymin - 1.0f && cy <= o.area.ymax + 1.0f)
                        o.polys.push_back(base | static_cast<dtPolyRef>(ip));
            }
        }
        for (Obstacle& o : obstacles) o.inMesh = o.o != nullptr;
        ApplyObstacleFlags();
        for (AgentSlot& s : agents)
            if (s.a) Place(s);
        return true;
    }

    // Opens every obstacle polygon first and only then closes those of enabled obstacles. In a
    // single pass, a disabled obstacle could reopen a polygon it shares with an enabled one. Slots
    // whose obstacle has just left still have their polygons opened by the first pass.
    void ApplyObstacleFlags() {
        if (!mesh) return;
        for (Obstacle& o : obstacles)
            for (dtPolyRef r : o.polys) mesh->setPolyFlags(r, NavMeshBuilder::kWalkFlag);
        for (Obstacle& o : obstacles)
            if (o.o && o.inMesh && o.o->isActiveAndEnabled())
                for (dtPolyRef r : o.polys)
                    mesh->setPolyFlags(r, NavMeshBuilder::kWalkFlag | NavMeshBuilder::kBlockedFlag);
    }

    // Ranges scale with the agent: a radius of 0.5 and a collisionQueryRange setting of 12 give 6
    // units. The lower limits keep zero or negative sizes and speeds out of the crowd.
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, a.radius);
        p.height = std::max(0.01f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        p.maxSpeed = std::max(0.0f, a.speed);
        const CrowdSettings& c = input.settings.crowd;
        p.collisionQueryRange = p.radius * c.collisionQueryRange;
        p.pathOptimizationRange = p.radius * c.pathOptimizationRange;
        p.separationWeight = c.separationWeight;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (c.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        if (c.separation) p.updateFlags |= DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = const_cast<NavMeshAgent*>(&a);
        return p;
    }
    // Four fields are enough: the others follow from the radius or from the build settings, and a
    // change of settings comes with a rebuild that adds the agents anew.
    static bool SameParams(const dtCrowdAgentParams& x, const dtCrowdAgentParams& y) {
        return x.radius == y.radius && x.height == y.height &&
               x.maxAcceleration == y.maxAcceleration && x.maxSpeed == y.maxSpeed;
    }

    // Finding nothing is a success for Detour, with a reference of 0, so both results are checked.
    // On failure out is left untouched.
    bool Nearest(Vec3 p, const float* ext, dtPolyRef& ref, Vec3& out) const {
        if (!query) return false;
        float c[3], n[3];
        Copy(c, p);
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, n)) || !ref) return false;
        out = ToVec(n);
        return true;
    }

    // The slot must also point back at this agent, so a slot number that no longer belongs to it
    // yields null instead of another agent's data.
    AgentSlot* SlotOf(const NavMeshAgent& a) {
        return a.slot_ >= 0 && a.slot_ < static_cast<int>(agents.size()) && agents[a.slot_].a == &a
                   ? &agents[a.slot_]
                   : nullptr;
    }

    // resetMoveTarget drops the goal but leaves the current velocity, with which the agent would
    // glide on until braked. Zeroing all three velocities stops it on the spot.
    static void Halt(dtCrowdAgent* ag) {
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }

    // Looks the goal up again each time, because polygon references do not survive a rebuild and
    // the nearest open polygon can change when obstacles switch.
    bool RequestTarget(NavMeshAgent& a) {
        dtPolyRef ref;
        Vec3 n;
        if (a.crowdIndex_ < 0 || !Nearest(a.destination_, kTargetExtents, ref, n)) return false;
        float t[3];
        Copy(t, n);
        return crowd->requestMoveTarget(a.crowdIndex_, ref, t);
    }

    // Puts an agent on the mesh where its node stands.
    bool Place(AgentSlot& s) {
        NavMeshAgent& a = *s.a;
        a.crowdIndex_ = -1;
        // While a new scene is being built the old scene's mesh is still here: agents of
        // the new scene wait for its own mesh instead of snapping onto the old one.
        if (!crowd || meshScene != world.activeSceneName()) return false;
        return PlaceAt(s, a.transform().position());
    }
    // Expects the agent to have no crowd entry; Place and Warp see to that, as a second entry
    // would stay behind unowned. When the crowd is full, addAgent returns -1 and the agent stays
    // off the mesh.
    bool PlaceAt(AgentSlot& s, Vec3 p) {
        NavMeshAgent& a = *s.a;
        const float ext[3] = {2.0f, std::max(0.5f, a.height), 2.0f};
        dtPolyRef ref;
        Vec3 n;
        if (!Nearest(p, ext, ref, n)) return false;
        s.applied = ParamsOf(a);
        float pos[3];
        Copy(pos, n);
        int idx = crowd->addAgent(pos, &s.applied);
        if (idx < 0) return false;
        a.crowdIndex_ = idx;
        a.transform().SetPosition(n);
        // Matches the node just moved, so PrepareAgents does not take this snap for a move made by
        // code.
        a.lastPosition_ = n;
        a.appliedStop_ = false;
        // Carries an unfinished goal over a rebuild or warp. A stopped agent gets no request;
        // PrepareAgents makes it when the stop is lifted.
        if (a.hasDestination_ && !a.arrived_) {
            if (a.isStopped)
                a.appliedStop_ = true;
            else
                RequestTarget(a);
        }
        return true;
    }

    void Remove(NavMeshAgent& a) {
        if (a.crowdIndex_ >= 0 && crowd) crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }

    // Asks for the same goals again so that routes take changed polygon flags into account.
    // Stopped agents are skipped, as they plan afresh when released.
    void ReplanAll() {
        for (AgentSlot& s : agents)
            if (s.a && s.a->crowdIndex_ >= 0 && s.a->hasDestination_ && !s.a->arrived_ &&
                !s.a->appliedStop_)
                RequestTarget(*s.a);
    }

    // Adds up the route through the corners the crowd knows. From (0,0,0) through (3,0,0) to a
    // final (3,0,4) that is 3 + 4 = 7, where the straight line would be 5. The crowd holds only
    // the next few corners, so on a longer route the rest is added as a straight line and the
    // result may be too short. Without a usable route it falls back to the straight distance to
    // the goal.
    float Remaining(const NavMeshAgent& a) const {
        if (!a.hasDestination_) return 0.0f;
        if (a.crowdIndex_ < 0 || !crowd)
            return Vec3::Distance(a.transform().position(), a.destination_);
        const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
        Vec3 pos = ToVec(ag->npos);
        if (a.arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
            return Vec3::Distance(pos, a.destination_);
        float d = 0;
        Vec3 prev = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vec3 c = ToVec(&ag->cornerVerts[i * 3]);
            d += Vec3::Distance(prev, c);
            prev = c;
        }
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            d += Vec3::Distance(prev, ToVec(ag->corridor.getTarget()));
        return d;
    }

    // 2. agents meet the code of this frame
    void PrepareAgents() {
        for (AgentSlot& s : agents) {
            if (!s.a) continue;
            NavMeshAgent& a = *s.a;
            // Covers agents whose earlier placement failed, for example for lack of mesh nearby;
            // they are tried again on every fixed step.
            if (a.crowdIndex_ < 0) {
                Place(s);
                continue;
            }
            dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
            Vec3 p = a.transform().position();
            // The limit is squared, so moves under 0.001 units count as rounding rather than as
            // code moving the node.
            if ((p - a.lastPosition_).SqrMagnitude() > 1e-6f &&
                ag->state == DT_CROWDAGENT_STATE_WALKING) {
                // Moved by code: follow along the surface, stopping at walls.
                float t[3];
                Copy(t, p);
                ag->corridor.movePosition(t, query, &filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
                // The cached walls belong to the old place; without a reset the agent would steer
                // by them.
                ag->boundary.reset();
                Vec3 q = ToVec(ag->npos);
                a.transform().SetPosition(q);
                a.lastPosition_ = q;
            }
            dtCrowdAgentParams want = ParamsOf(a);
            if (!SameParams(want, s.applied)) {
                s.applied = want;
                crowd->updateAgentParameters(a.crowdIndex_, &s.applied);
            }
            // The two flags together detect the moment of change, so stopping and resuming each
            // act once. The goal is kept while stopped and requested again on release.
            if (a.isStopped && !a.appliedStop_) {
                crowd->resetMoveTarget(a.crowdIndex_);
                Halt(ag);
                a.appliedStop_ = true;
            } else if (!a.isStopped && a.appliedStop_) {
                a.appliedStop_ = false;
                if (a.hasDestination_ && !a.arrived_) RequestTarget(a);
            }
        }
    }

    // 4. nodes follow the crowd
    void FinishAgents(float dt) {
        for (AgentSlot& s : agents) {
            if (!s.a || s.a->crowdIndex_ < 0) continue;
            NavMeshAgent& a = *s.a;
            dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
            Vec3 pos = ToVec(ag->npos);
            Node& n = a.transform();
            n.SetPosition(pos);
            a.lastPosition_ = pos;
            if (a.updateRotation && dt > 0) {
                Vec3 v{ag->vel[0], 0, ag->vel[2]};
                // Below 0.05 units per second the direction is mostly noise, and a zero vector has
                // no direction to look in. With angularSpeed 120 and dt 0.02, a step turns the
                // node by at most 2.4.
                if (v.SqrMagnitude() > 0.0025f)
                    n.SetRotation(Quat::RotateTowards(n.rotation(), Quat::LookRotation(v),
                                                      a.angularSpeed * dt));
            }
            // Valid target and known corners are required before Remaining is trusted. Its
            // straight-line fallback could otherwise report arrival at a goal just behind a wall.
            if (a.hasDestination_ && !a.arrived_ && !a.appliedStop_ &&
                ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
                Remaining(a) <= std::max(a.stoppingDistance, kArriveDistance)) {
                a.arrived_ = true;
                crowd->resetMoveTarget(a.crowdIndex_);
                Halt(ag);
            }
        }
    }

    // True when an enabled obstacle is missing from the mesh or no longer where it was cut.
    // Disabled ones may move freely; ObstacleSwitched compares their footprint when they come
    // back.
    bool CheckObstacles() {
        for (Obstacle& o : obstacles) {
            if (!o.o || !o.o->isActiveAndEnabled()) continue;
            if (!o.inMesh || !(FootprintOf(*o.o) == o.built)) return true;
        }
        return false;
    }

    World& world;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    NavBuildInput input;
    std::string meshScene;  // the scene that was active when the mesh was built
    bool hasInput = false;
    bool pendingScene = false;
    bool dirty = false;
    // Goes up at the start of every Rebuild, so failed builds count too.
    int buildCount = 0;
    std::vector<AgentSlot> agents;
    // Free slots are reused and never erased, which keeps the slot numbers stored in agents and
    // obstacles valid.
    std::vector<int> freeAgents;
    std::vector<Obstacle> obstacles;
    std::vector<int> freeObstacles;
};

NavigationSystem::NavigationSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::Build(const NavBuildInput& in) { return impl_->Build(in); }
bool NavigationSystem::BuildFromWorld(const NavSettings& settings) {
    impl_->pendingScene = false;
    impl_->BuildFromWorld(settings);
    return hasMesh();
}
bool NavigationSystem::hasMesh() const { return impl_->mesh != nullptr; }
int NavigationSystem::buildCount() const { return impl_->buildCount; }

int NavigationSystem::polygonCount() const {
    if (!impl_->mesh) return 0;
    const dtNavMesh* m = impl_->mesh;
    const dtMeshTile* t = m->getTile(0);
    return t && t->header ? t->header->polyCount : 0;
}

void NavigationSystem::SceneLoaded(World&, int) {
    impl_->pendingScene = false;
    impl_->LoadFromScene();
}

void NavigationSystem::AfterUpdate(World&) {
    Impl& m = *impl_;
    m.EnsureScene();
    // Catches a change of active scene that left the mesh of the previous one in place.
    if (m.hasInput && m.meshScene != m.world.activeSceneName()) m.LoadFromScene();
    // obstacle changes that need a new mesh
    if (m.hasInput && (m.dirty || m.CheckObstacles())) m.Rebuild();
}

void NavigationSystem::FixedStep(World&) {
    Impl& m = *impl_;
    m.EnsureScene();
    if (!m.crowd) return;
    // 1. agents
    m.PrepareAgents();
    // 2. the crowd
    float dt = Time::deltaTime();
    if (dt > 0) m.crowd->update(dt, nullptr);
    // 3. nodes
    m.FinishAgents(dt);
}

bool NavigationSystem::SamplePosition(Vec3 p, float maxDistance, Vec3& out) {
    impl_->EnsureScene();
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vec3 n;
    // The search box reaches further at its corners than maxDistance. With a limit of 1, a point
    // 0.8 away in both x and z is in the box but 1.13 away, and is rejected.
    if (!impl_->Nearest(p, ext, ref, n) || Vec3::Distance(n, p) > maxDistance) return false;
    out = n;
    return true;
}

// Returns true only when the route ends in the goal's polygon. An incomplete route returns false
// but still fills corners, up to the closest point it reaches. Corners are left untouched when an
// end cannot be snapped or the search fails.
bool NavigationSystem::FindPath(Vec3 a, Vec3 b, std::vector<Vec3>* corners) {
    Impl& m = *impl_;
    m.EnsureScene();
    dtPolyRef ra, rb;
    Vec3 na, nb;
    if (!m.Nearest(a, kTargetExtents, ra, na) || !m.Nearest(b, kTargetExtents, rb, nb))
        return false;
    // Routes over more than 512 polygons are cut short, so they too come out as incomplete.
    constexpr int kMax = 512;
    dtPolyRef path[kMax];
    int n = 0;
    float fa[3], fb[3];
    Copy(fa, na);
    Copy(fb, nb);
    if (dtStatusFailed(m.query->findPath(ra, rb, fa, fb, &m.filter, path, &n, kMax)) || n == 0)
        return false;
    bool complete = path[n - 1] == rb;
    if (corners) {
        corners->clear();
        float pts[kMax * 3];
        int np = 0;
        float end[3];
        dtVcopy(end, fb);
        if (!complete) m.query->closestPointOnPoly(path[n - 1], fb, end, nullptr);
        m.query->findStraightPath(fa, end, path, n, pts, nullptr, nullptr, &np, kMax);
        for (int i = 0; i < np; ++i) corners->push_back(ToVec(&pts[i * 3]));
    }
    return complete;
}

void NavigationSystem::Register(NavMeshAgent& a) {
    Impl& m = *impl_;
    if (m.SlotOf(a)) return;
    // Comes before the agent gets a slot. A build started here would otherwise place it, and the
    // Place below would then add it to the crowd a second time.
    m.EnsureScene();
    int slot;
    if (!m.freeAgents.empty()) {
        slot = m.freeAgents.back();
        m.freeAgents.pop_back();
    } else {
        slot = static_cast<int>(m.agents.size());
        m.agents.push_back({});
    }
    m.agents[slot].a = &a;
    a.slot_ = slot;
    a.crowdIndex_ = -1;
    a.hasDestination_ = false;
    a.arrived_ = false;
    m.Place(m.agents[slot]);
}

void NavigationSystem::Unregister(NavMeshAgent& a) {
    Impl& m = *impl_;
    Impl::AgentSlot* s = m.SlotOf(a);
    if (!s) return;
    m.Remove(a);
    s->a = nullptr;
    m.freeAgents.push_back(a.slot_);
    a.slot_ = -1;
    a.hasDestination_ = false;
    a.arrived_ = false;
}

// Does no mesh work itself: the new entry is not in the mesh, so CheckObstacles asks for a rebuild
// in the next AfterUpdate if the obstacle is enabled.
void NavigationSystem::Register(NavMeshObstacle& o) {
    Impl& m = *impl_;
    if (o.slot_ >= 0) return;
    int slot;
    if (!m.freeObstacles.empty()) {
        slot = m.freeObstacles.back();
        m.freeObstacles.pop_back();
    } else {
        slot = static_cast<int>(m.obstacles.size());
        m.obstacles.push_back({});
    }
    // Drops the polygons of the slot's previous owner, which the new obstacle would otherwise
    // block.
    m.obstacles[slot] = Impl::Obstacle{};
    m.obstacles[slot].o = &o;
    o.slot_ = slot;
}

void NavigationSystem::Unregister(NavMeshObstacle& o) {
    Impl& m = *impl_;
    if (o.slot_ < 0) return;
    // Its polygons stay cut out but walkable until the next rebuild.
    Impl::Obstacle& e = m.obstacles[o.slot_];
    bool blocked = e.inMesh;
    // Emptied before the flags are applied, so that its polygons are opened and not closed again.
    e.o = nullptr;
    m.freeObstacles.push_back(o.slot_);
    o.slot_ = -1;
    if (blocked) {
        m.ApplyObstacleFlags();
        m.ReplanAll();
    }
}

void NavigationSystem::ObstacleSwitched(NavMeshObstacle& o) {
    Impl& m = *impl_;
    if (o.slot_ < 0) return;
    Impl::Obstacle& e = m.obstacles[o.slot_];
    // Enabled, but absent from the mesh or moved since the cut: flags cannot express that, so a
    // rebuild is needed. In all other cases flipping flags is enough and takes effect at once.
    if (o.isActiveAndEnabled() && (!e.inMesh || !(FootprintOf(o) == e.built))) {
        m.dirty = m.hasInput;  // cut in on the next update
        return;
    }
    m.ApplyObstacleFlags();
    m.ReplanAll();
}

bool NavigationSystem::SetDestination(NavMeshAgent& a, Vec3 target) {
    Impl& m = *impl_;
    m.EnsureScene();
    if (!m.SlotOf(a) || a.crowdIndex_ < 0) return false;
    dtPolyRef ref;
    Vec3 n;
    // Checked before anything is stored, so a goal too far from the mesh leaves the current one in
    // force.
    if (!m.Nearest(target, kTargetExtents, ref, n)) return false;
    a.destination_ = n;
    a.hasDestination_ = true;
    a.arrived_ = false;
    // A stopped agent only remembers the goal and reports success; PrepareAgents requests it on
    // release. The old route is dropped so it is not resumed.
    if (a.isStopped) {
        if (!a.appliedStop_) {
            m.crowd->resetMoveTarget(a.crowdIndex_);
            a.appliedStop_ = true;
        }
        return true;
    }
    a.appliedStop_ = false;
    float t[3];
    Copy(t, n);
    return m.crowd->requestMoveTarget(a.crowdIndex_, ref, t);
}

bool NavigationSystem::Warp(NavMeshAgent& a, Vec3 p) {
    Impl& m = *impl_;
    m.EnsureScene();
    Impl::AgentSlot* s = m.SlotOf(a);
    if (!s || !m.crowd) return false;
    dtPolyRef ref;
    Vec3 n;
    const float ext[3] = {2.0f, std::max(0.5f, a.height), 2.0f};
    // Looked up before the agent is removed, so a warp to a place without mesh leaves it where it
    // was. An unfinished goal is requested again from the new position by PlaceAt.
    if (!m.Nearest(p, ext, ref, n)) return false;
    m.Remove(a);
    return m.PlaceAt(*s, n);
}

void NavigationSystem::ResetPath(NavMeshAgent& a) {
    Impl& m = *impl_;
    a.hasDestination_ = false;
    a.arrived_ = false;
    if (a.crowdIndex_ >= 0 && m.crowd) {
        m.crowd->resetMoveTarget(a.crowdIndex_);
        Impl::Halt(m.crowd->getEditableAgent(a.crowdIndex_));
    }
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !impl_->crowd) return {};
    return ToVec(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

uint64_t NavigationSystem::stateDigest() const {
    const Impl& m = *impl_;
    StateHash h;
    h.Add(m.crowd != nullptr);
    for (const Impl::AgentSlot& s : m.agents) {
        if (!s.a) continue;
        h.Add(s.a->crowdIndex_);
        if (s.a->crowdIndex_ < 0 || !m.crowd) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(s.a->crowdIndex_);
        h.Add(ToVec(ag->npos));
        h.Add(ToVec(ag->vel));
        h.Add(static_cast<int>(ag->targetState));
    }
    for (const Impl::Obstacle& o : m.obstacles)
        if (o.o) h.Add(o.inMesh);
    return h.value();
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
    return impl_->Remaining(a);
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.arrived_ || a.crowdIndex_ < 0 || !impl_->crowd) return false;
    if (a.appliedStop_) return true;  // stopped, the path waits
    unsigned char st = impl_->crowd->getAgent(a.crowdIndex_)->targetState;
    // A request still being worked out counts as having a path; only a missing or failed target
    // does not.
    return st != DT_CROWDAGENT_TARGET_NONE && st != DT_CROWDAGENT_TARGET_FAILED;
}

}  // namespace platform
