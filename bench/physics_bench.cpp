// Cost of one physics step with 1,000 moving colliders: kinematic trigger spheres circling
// through each other and through 100 static trigger zones, with the heap allocations a
// steady-state step makes (expected: none).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocCounter.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// Moves its object on a horizontal circle around a fixed centre and keeps a running balance of
// trigger enters and exits.
struct Circler : Component {
    Vec3 centre;
    float radius = 3, phase = 0, rate = 1;
    int touches = 0;
    void FixedUpdate() override {
        phase += rate * Time::deltaTime();
        // The position is worked out afresh from centre and phase, not added to the last one, so
        // rounding errors in position don't build up and the orbit stays in place.
        transform().SetPosition(centre +
                                Vec3{std::cos(phase) * radius, 0, std::sin(phase) * radius});
    }
    void OnTriggerEnter(Collider&) override { ++touches; }
    void OnTriggerExit(Collider&) override { --touches; }
};

void BM_PhysicsStepThousandMovingTriggers(benchmark::State& state) {
    World world;
    const int movers = 1000;
    for (int i = 0; i < movers; ++i) {
        GameObject* o = world.CreateObject("mover");
        auto* c = o->AddComponent<Circler>();
        // A grid 32 wide with 2 units between centres: i = 70 lands at x = 12, z = 4. The orbit
        // radius of 3 exceeds that spacing, so neighbouring orbits cross.
        c->centre = {static_cast<float>((i % 32) * 2), 0, static_cast<float>((i / 32) * 2)};
        c->phase = 0.37f * i;
        // Rates run from 0.5 to 0.596 radians per second. The small differences make the phase gap
        // between neighbours drift, so the set of touching pairs keeps changing.
        c->rate = 0.5f + 0.001f * (i % 97);
        o->transform().SetPosition(c->centre);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->isTrigger = true;
        auto* rb = o->AddComponent<Rigidbody>();
        // Circler sets the position itself, so the body must not be driven by forces or gravity.
        rb->isKinematic = true;
        rb->useGravity = false;
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* z = world.CreateObject("zone");
        // Zones stand 6 units apart from 0 to 54 on both axes, inside the movers' grid. They get
        // no Rigidbody and never move.
        z->transform().SetPosition(
            {static_cast<float>((i % 10) * 6), 0, static_cast<float>((i / 10) * 6)});
        z->AddComponent<BoxCollider>()->size = {2, 2, 2};
        z->GetComponent<BoxCollider>()->isTrigger = true;
    }
    for (int i = 0; i < 300; ++i) world.Step(Time::kFixedDeltaTime);  // capacities grow here
    auto& ps = world.System<PhysicsSystem>();
    // Read after the warm-up, so creating the objects and the first steps stay out of the figure.
    size_t allocsBefore = AllocCount();
    long steps = 0;
    for (auto _ : state) {
        world.Step(Time::kFixedDeltaTime);  // exactly one fixed step per frame
        ++steps;
    }
    state.counters["colliders"] = static_cast<double>(ps.colliderCount());
    // A snapshot after the last step, not an average over the run.
    state.counters["pairs"] = static_cast<double>(ps.touchingPairCount());
    state.counters["allocs/step"] =
        static_cast<double>(AllocCount() - allocsBefore) / static_cast<double>(steps ? steps : 1);
}
BENCHMARK(BM_PhysicsStepThousandMovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
