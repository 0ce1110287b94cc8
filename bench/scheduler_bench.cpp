// Cost of the world's scheduler: 10,000 pending delayed/repeating calls and 1,000 routines,
// and the heap allocations a steady-state frame makes.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"

using namespace platform;

namespace {
// Workload for the benchmarks here: Tick is the target of scheduled calls and Loop the coroutine
// body. Both only bump a counter, so the time measured is mostly the scheduler's.
struct Busy : Component {
    int ticks = 0;
    void Tick() { ++ticks; }
    // Never returns, so a started routine stays live through the whole measurement. Its wait of
    // 0.05 s is about three steps of 1/60 s.
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds{0.05f};
        }
    }
};

void BM_TenThousandRepeatingCalls(benchmark::State& state) {
    World world;
    HeadlessDriver driver(world, 1);
    const int objects = 100;
    for (int i = 0; i < objects; ++i) {
        auto* b = world.CreateObject("b")->AddComponent<Busy>();
        // First delay and period vary with k, which spreads the calls over frames: k = 37 starts
        // after 0.07 s and repeats every 0.137 s.
        for (int k = 0; k < 100; ++k)
            b->InvokeRepeating("Tick", 0.01f * (k % 10), 0.1f + 0.001f * k, &Busy::Tick);
    }
    driver.Frames(120);  // reach steady state (capacity grown)
    // Read after the warm-up, so setup allocations stay out of the per-frame figure.
    size_t allocsBefore = AllocCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["pending"] = static_cast<double>(world.pendingInvokeCount());
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCount() - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_TenThousandRepeatingCalls)->Unit(benchmark::kMicrosecond);

void BM_ThousandRoutines(benchmark::State& state) {
    World world;
    HeadlessDriver driver(world, 1);
    for (int i = 0; i < 1000; ++i) {
        auto* b = world.CreateObject("r")->AddComponent<Busy>();
        b->StartCoroutine(b->Loop());
    }
    driver.Frames(60);
    size_t allocsBefore = AllocCount();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCount() - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_ThousandRoutines)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndCancel(benchmark::State& state) {
    World world;
    auto* b = world.CreateObject("b")->AddComponent<Busy>();
    // Due 100 to 10,099 s ahead, so at 1/60 s a step the first needs about 6,000 iterations to
    // come up.
    for (int k = 0; k < 10000; ++k) b->Invoke("Tick", 100.0f + k, &Busy::Tick);
    auto* other = world.CreateObject("o")->AddComponent<Busy>();
    for (auto _ : state) {
        // Cancelled by name before the step, so its one-second delay never runs out.
        other->Invoke("Once", 1.0f, &Busy::Tick);
        other->CancelInvoke("Once");
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ScheduleAndCancel)->Unit(benchmark::kMicrosecond);
}  // namespace
