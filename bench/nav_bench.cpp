// Cost of one navigation frame with 200 agents crowding through the openings of a walled
// hall towards goals on the far side, with the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

using namespace platform;

namespace {

// Creates an object with only a box collider and no agent. The floor call puts a box 1 unit high
// at y = -0.5, so its top lies at y = 0, the height at which agents are placed.
GameObject* Solid(World& w, Vec3 at, Vec3 size) {
    GameObject* o = w.CreateObject("solid");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

void BM_NavFrameTwoHundredAgents(benchmark::State& state) {
    World world;
    Solid(world, {0, -0.5f, 0}, {60, 1, 40});
    // A dividing wall with three 3-unit openings.
    Solid(world, {0, 1.5f, -15}, {0.5f, 3, 10});
    Solid(world, {0, 1.5f, 0}, {0.5f, 3, 14});
    Solid(world, {0, 1.5f, 15}, {0.5f, 3, 10});
    auto& nav = world.System<NavigationSystem>();
    NavSettings settings;
    settings.agentRadius = 0.4f;
    // The floor and walls must already be in the world here, because the mesh is built from what
    // the world holds at this point.
    nav.BuildFromWorld(settings);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = world.CreateObject("agent");
        float side = i % 2 ? 1.0f : -1.0f;
        // Ten columns on either side of the wall and ten rows, so no two agents start on one spot.
        // For example, i = 47 gives side +1, x = 8 + 3 * 1.5 = 12.5 and z = -16 + 2 * 3.4 = -9.2.
        o->transform().SetPosition(
            {side * (8.0f + (i / 2 % 10) * 1.5f), 0, -16.0f + (i / 20) * 3.4f});
        auto* a = o->AddComponent<NavMeshAgent>();
        a->radius = 0.4f;
        a->speed = 3.5f;
        agents.push_back(a);
    }
    int wave = 0;
    auto sendAcross = [&] {
        ++wave;
        for (size_t i = 0; i < agents.size(); ++i) {
            Vec3 p = agents[i]->transform().position();
            // Negating the current x sends an agent to the other side from wherever it now stands.
            // The z goal runs from -15 to 14: i = 10 in wave 1 gives 73 % 30 - 15 = -2.
            agents[i]->SetDestination({-p.x, 0, ((i * 7 + wave * 3) % 30) - 15.0f});
        }
    };
    sendAcross();
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    size_t allocsBefore = AllocCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        // A new wave every 600 frames, or 10 simulated seconds, keeps the crowd moving. Its path
        // requests fall inside the timed loop and the allocation count.
        if (++frames % 600 == 0) sendAcross();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCount() - allocsBefore) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_NavFrameTwoHundredAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
