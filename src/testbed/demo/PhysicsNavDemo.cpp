/*
 * Demonstrates navigation, kinematic bodies and trigger callbacks together in one small scripted
 * world. It builds a walled hall, bakes a navigation mesh from it, sends three agents around the
 * wall and moves a trigger volume back and forth through them. After a fixed stretch of simulated
 * time it checks how close each agent came to its goal and prints a summary. The order matters:
 * the mesh is built while only the floor and wall exist.
 */
#include "testbed/demo/PhysicsNavDemo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

std::string Fmt(Vec3 v) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return b;
}

// Sits on the sweeping volume and reports who comes and goes.
class SweepReporter : public Component {
public:
    std::ostream* out = nullptr;
    int enters = 0, leaves = 0;
    // The comma reports first and then counts, so the totals keep rising even when there is no
    // stream to print to.
    void OnTriggerEnter(Collider& other) override { Report("enters", other), ++enters; }
    void OnTriggerExit(Collider& other) override { Report("leaves", other), ++leaves; }

private:
    void Report(const char* what, Collider& other) {
        if (!out) return;
        char b[32];
        std::snprintf(b, sizeof b, "t=%5.2fs ", Time::time());
        *out << b << other.name() << ' ' << what << " the sweeper at "
             << Fmt(other.transform().position()) << '\n';
    }
};

// Moves its node back and forth along x.
class Sweeper : public Component {
public:
    float speed = 2.0f, limit = 9.0f;
    void FixedUpdate() override {
        Node& n = transform();
        Vec3 p = n.position() + Vec3{speed * Time::deltaTime(), 0, 0};
        // The turn takes effect on the next step, so the node may pass the limit by up to one
        // step. The next step of equal length brings it back inside, so it does not flip again at
        // once.
        if (std::fabs(p.x) > limit) speed = -speed;
        n.SetPosition(p);
    }
};

// The position is the centre of the box: the floor, 1 thick and centred at y -0.5, has its top at
// y 0.
GameObject* Solid(World& w, const char* name, Vec3 at, Vec3 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

}  // namespace

void RunPhysicsNavDemo(std::ostream& out) {
    World world;
    // A 24 x 16 hall split by a wall at x = 0 with openings at both ends.
    Solid(world, "floor", {0, -0.5f, 0}, {24, 1, 16});
    // The wall covers z -5 to 5 in a hall that reaches from -8 to 8, which leaves a gap 3 wide at
    // each end.
    Solid(world, "wall", {0, 1.5f, 0}, {0.5f, 3, 10});
    auto& nav = world.System<NavigationSystem>();
    NavSettings settings;
    settings.agentRadius = 0.4f;
    // Walkers and sweeper are created after this, so their colliders cannot be baked into the mesh
    // as obstacles. The settings use the same 0.4 radius as the agents, so paths keep that
    // clearance from the wall.
    nav.BuildFromWorld(settings);
    out << "navigation mesh: " << nav.polygonCount() << " polygons\n";

    struct Walker {
        const char* name;
        Vec3 from, to;
        NavMeshAgent* agent;
    };
    // All three straight lines cross x = 0 at z = 0, in the middle of the wall, so no walker can
    // arrive without a detour.
    Walker walkers[] = {{"alpha", {-8, 0, 0}, {8, 0, 0}, nullptr},
                        {"beta", {8, 0, 2}, {-8, 0, -2}, nullptr},
                        {"gamma", {-6, 0, -5}, {6, 0, 5}, nullptr}};
    for (Walker& w : walkers) {
        GameObject* o = world.CreateObject(w.name);
        o->transform().SetPosition(w.from);
        auto* cap = o->AddComponent<CapsuleCollider>();
        cap->radius = 0.4f;
        cap->height = 1.8f;
        // Half the height of 1.8 puts the capsule's foot at the node's origin, which stands on the
        // floor.
        cap->center = {0, 0.9f, 0};
        auto* rb = o->AddComponent<Rigidbody>();
        // The agent moves the node, so the body must not be driven by forces or gravity as well.
        rb->isKinematic = true;
        rb->useGravity = false;
        w.agent = o->AddComponent<NavMeshAgent>();
        w.agent->radius = 0.4f;
        w.agent->speed = 3.0f;
        w.agent->acceleration = 12.0f;
        w.agent->SetDestination(w.to);
        out << w.name << " walks from " << Fmt(w.from) << " to " << Fmt(w.to) << '\n';
    }

    GameObject* sweep = world.CreateObject("sweeper");
    sweep->transform().SetPosition({-9, 1.1f, 0});  // clear of the floor
    auto* box = sweep->AddComponent<BoxCollider>();
    // As deep as the hall, so no walker can slip past it at the side.
    box->size = {1, 2, 16};
    // A trigger reports overlaps without pushing, so the sweeper passes through the walkers and
    // does not hold them up.
    box->isTrigger = true;
    auto* rb = sweep->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    sweep->AddComponent<Sweeper>();
    auto* rep = sweep->AddComponent<SweepReporter>();
    rep->out = &out;

    const float frame = 1.0f / 60.0f;
    // 900 frames make 15 simulated seconds. Alpha's straight distance of 16 takes about 5.3
    // seconds at speed 3, which leaves ample time for the detour.
    for (int i = 0; i < 60 * 15; ++i) world.Step(frame);

    int arrived = 0;
    for (Walker& w : walkers) {
        Vec3 p = w.agent->transform().position();
        // Only the distance on the ground plane counts; a difference in height does not make an
        // agent miss its goal.
        float miss = std::hypot(p.x - w.to.x, p.z - w.to.z);
        bool ok = miss < 0.2f;
        arrived += ok ? 1 : 0;
        out << w.name << (ok ? " reached its goal at " : " stopped short at ") << Fmt(p) << '\n';
    }
    out << "summary: " << arrived << "/3 agents arrived, " << rep->enters << " enters, "
        << rep->leaves << " leaves\n";
    rep->out = nullptr;  // the teardown's own leave calls are not part of the show
}

}  // namespace platform
