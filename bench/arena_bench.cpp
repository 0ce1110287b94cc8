// The arena's fight: cost of one frame with one fixed step (targeting, controllers, skill
// timers, physics, navigation, animation) with 10, 50 and 200 monsters, the heap
// allocations of such a step after a minute of play (malloc counted, so Bullet's and
// Detour's own count too), and how many simulated seconds a 5-monster wave runs per
// wall-clock second. Also a whole headless adventure run (seed 1, full auto) with the
// heap allocations made inside its fixed steps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "AllocCounter.h"
#include "game/adventure/AdModeManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/SimId.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/adventure/AdventureRun.h"
#include "testbed/arena/Arena.h"
#include "testbed/arena/ArenaWaves.h"

namespace {

constexpr float kStep = 0.02f;  // one frame = exactly one fixed step

// An arena with `monsters` on the field at once; nobody dies, so the count stays.
game::ArenaWaves* Crowd(platform::World& world, int monsters) {
    game::ArenaOptions o;
    o.waves = 0;
    game::ArenaWaves* a = game::SetupArena(world, o);
    if (!a) return nullptr;
    a->autoStart = false;
    a->firstWaveDelay = 1e9f;
    a->enemyHp = 100000;
    a->StartArena();
    if (game::UnitBace* h = a->hero.Get()) h->hpMax = h->hp = 1000000000;
    a->SpawnWave(monsters);
    return a;
}

void BM_ArenaFixedStep(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    platform::World world;
    platform::HeadlessDriver driver(world, 1, kStep);
    game::ArenaWaves* a = Crowd(world, monsters);
    if (!a) {
        state.SkipWithError("arena scene has no director");
        return;
    }
    // A minute into the fight (chases, casts, hits): the pools have grown to what it needs.
    driver.GameSeconds(60);
    const char* trace = std::getenv("RR_TRACE_ALLOCS");
    if (trace) TraceAllocations(std::atoi(trace));
    const size_t before = AllocCount();
    long steps = 0;
    for (auto _ : state) {
        world.Step(kStep);
        ++steps;
    }
    const size_t allocs = AllocCount() - before;
    if (trace) TraceAllocations(0);
    state.counters["monsters"] = static_cast<double>(a->Alive());
    state.counters["allocs/step"] =
        steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_ArenaFixedStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// A pool miss: the pool has nothing free and clones the monster's template.
void BM_ArenaPoolMissClone(benchmark::State& state) {
    platform::World world;
    platform::HeadlessDriver driver(world, 1, kStep);
    if (!Crowd(world, 1)) {
        state.SkipWithError("arena scene has no director");
        return;
    }
    const platform::GameObject* tmpl = platform::Assets::Get().Load("SkeletonHead");
    if (!tmpl) {
        state.SkipWithError("no SkeletonHead template");
        return;
    }
    const size_t before = AllocCount();
    long clones = 0;
    for (auto _ : state) {
        world.Instantiate(*tmpl);
        ++clones;
    }
    const size_t allocs = AllocCount() - before;
    state.counters["allocs/clone"] =
        clones ? static_cast<double>(allocs) / static_cast<double>(clones) : 0.0;
}
BENCHMARK(BM_ArenaPoolMissClone)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_ArenaSimulatedSecondsPerWallSecond(benchmark::State& state) {
    platform::World world;
    platform::HeadlessDriver driver(world, 1);  // 60 frames per simulated second
    game::ArenaOptions o;
    o.waves = 0;  // waves of 5 until the knight falls
    game::ArenaWaves* a = game::SetupArena(world, o);
    if (!a) {
        state.SkipWithError("arena scene has no director");
        return;
    }
    platform::Ref<game::ArenaWaves> d = a;
    long seconds = 0;
    for (auto _ : state) {
        if (!d || d->finished) {
            state.SkipWithError("the knight fell before the measurement ended");
            break;
        }
        driver.GameSeconds(1);
        ++seconds;
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(seconds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArenaSimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->Iterations(60);

// One whole adventure run, scene load to the end screen (or 3600 game seconds), counting
// only what the fixed steps allocate: the scene load itself and the frames' other phases
// are outside the count. With RR_TRACE_ALLOCS=N in the environment the call stacks of the
// first N fixed-step allocations go to stderr (for the arena steps above: of the first N
// allocations of the measured steps). With the argument 1 the run is recorded into a replay
// file as the game records its runs, so the count includes the recorder's checkpoints.
void BM_AdventureRunFixedStepAllocs(benchmark::State& state) {
    const char* trace = std::getenv("RR_TRACE_ALLOCS");
    const bool recorded = state.range(0) != 0;
    for (auto _ : state) {
        platform::World world;
        platform::HeadlessDriver driver(world, 1);
        game::SetupAdventure(world);
        const std::string replay =
            (std::filesystem::temp_directory_path() / "arena_bench_replay.rrp").string();
        if (recorded) {
            game::ReplayHeader h;
            std::string why;
            game::ReplayRecordOptions ro;
            ro.flushSeconds = 0;
            ro.sync = false;
            if (!game::MakeReplayHeader(1, game::kBuildId, false, h, why) ||
                !world.System<game::ReplayRecorder>().Start(h, replay, why, ro)) {
                state.SkipWithError(why.c_str());
                break;
            }
        }
        if (trace) TraceAllocations(std::atoi(trace), TraceWhere::fixedSteps);
        const size_t before = FixedStepAllocCount();
        const double t0 = world.clock().fixedTime;
        driver.Until(
            [] {
                game::AdModeManager* ad = game::AdModeManager::Instance();
                return ad && (ad->QuestStatus() == game::QuestStatus::clear ||
                              ad->QuestStatus() == game::QuestStatus::over);
            },
            3600);
        const double steps = (world.clock().fixedTime - t0) / 0.02;
        const size_t allocs = FixedStepAllocCount() - before;
        if (trace) TraceAllocations(0);
        if (recorded) {
            world.System<game::ReplayRecorder>().Finish();
            std::filesystem::remove(replay);
        }
        game::AdModeManager* ad = game::AdModeManager::Instance();
        state.counters["rooms"] = ad ? ad->roomLvTotal : 0;
        state.counters["fixed_steps"] = steps;
        state.counters["allocs_in_fixed_steps"] = static_cast<double>(allocs);
        state.counters["allocs/fixed_step"] = steps > 0 ? static_cast<double>(allocs) / steps : 0.0;
    }
}
BENCHMARK(BM_AdventureRunFixedStepAllocs)->Unit(benchmark::kSecond)->Iterations(1)->Arg(0)->Arg(1);

}  // namespace
