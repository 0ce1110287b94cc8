// The whole game headless: full-auto runs from the lobby, through the adventure and its end
// screen, back to the lobby, on one core (pin it with taskset). Reports simulated seconds per
// wall-clock second (the target is at least 1000), the same per second of the thread's CPU
// time (what the game itself costs when the core is shared with other work) and the heap
// allocations over whole runs: per fixed step, per playing frame (a frame's phases, its
// fixed steps included, outside scene loads: the target for both is 0), per scene load
// (building the scene's objects and starting them), per frame with everything in (loads and
// the run's own bookkeeping between frames), and the fixed steps' allocations per run in the
// lobby (the hero and companion picks, which read and write the rune save) and in the
// adventure. With
// RR_TRACE_ALLOCS=N in the environment the call stacks of the first N allocations of the
// playing frames go to stderr.
//
// One seed alone measures one run, and runs differ a lot (a defeat in the fourth room, a
// clear after eight): every iteration plays the same few seeds. Each run starts from empty
// rune saves, so every iteration replays the same runs. The content is loaded before the
// clock starts: it is read once per process, not once per run.
//
// The second benchmark plays the same runs as a balance sweep does (a JSON line each, from
// the run's record) and reports runs per core-hour by the thread's CPU time, the figure a
// sweep's wall time follows from: runs / (cores * runs per core-hour).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "AllocCounter.h"
#include "platform/content/Assets.h"
#include "platform/files/Files.h"
#include "platform/nav/NavMeshCache.h"
#include "testbed/run/GameRun.h"

namespace {

constexpr uint64_t kSeeds[] = {1, 2, 3};
constexpr int kLobby = 0, kAdventure = 1;  // scene indices

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunSeeds(benchmark::State& state, bool json) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "riftrooms_lobby_bench";
    platform::Files::SetPersistentDataPath(dir.string());
    platform::Assets::EnsureDefaultContent();
    double simulated = 0, wall = 0, cpu = 0;
    long frames = 0, runs = 0, fixedSteps = 0, loads = 0;
    size_t allocs = 0, fixedAllocs = 0, frameAllocs = 0, loadAllocs = 0;
    size_t lobbyFixed = 0, adventureFixed = 0;
    platform::NavMeshCache::Reset();
    const char* trace = std::getenv("RR_TRACE_ALLOCS");
    if (trace) TraceAllocations(std::atoi(trace), TraceWhere::playingFrames);
    for (auto _ : state) {
        for (uint64_t seed : kSeeds) {
            state.PauseTiming();
            std::filesystem::remove_all(dir);
            std::ostringstream out;
            testbed::GameRunOptions o;
            o.seed = seed;
            o.json = json;
            testbed::GameRunStats stats;
            state.ResumeTiming();
            const size_t before = AllocCount(), fixedBefore = FixedStepAllocCount(),
                         frameBefore = FrameAllocCount(), loadBefore = SceneLoadAllocCount(),
                         lobbyBefore = FixedStepAllocCountIn(kLobby),
                         adventureBefore = FixedStepAllocCountIn(kAdventure);
            const double c0 = ThreadCpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            const int rc = testbed::RunGames(o, out, &stats);
            const auto t1 = std::chrono::steady_clock::now();
            const double c1 = ThreadCpuSeconds();
            allocs += AllocCount() - before;
            fixedAllocs += FixedStepAllocCount() - fixedBefore;
            frameAllocs += FrameAllocCount() - frameBefore;
            loadAllocs += SceneLoadAllocCount() - loadBefore;
            lobbyFixed += FixedStepAllocCountIn(kLobby) - lobbyBefore;
            adventureFixed += FixedStepAllocCountIn(kAdventure) - adventureBefore;
            if (rc != 0) {
                state.SkipWithError("a run did not come back to the lobby");
                return;
            }
            wall += std::chrono::duration<double>(t1 - t0).count();
            cpu += c1 - c0;
            simulated += stats.gameSeconds;
            frames += stats.frames;
            fixedSteps += stats.fixedSteps;
            loads += stats.sceneLoads;
            ++runs;
        }
    }
    if (trace) TraceAllocations(0);
    std::filesystem::remove_all(dir);
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0.0;
    state.counters["game_s_per_run"] = runs ? simulated / static_cast<double>(runs) : 0.0;
    // Meshes from the baked folder and from Recast, per run: Recast should have none left.
    const auto& nav = platform::NavMeshCache::stats();
    state.counters["navmesh_baked/run"] = runs ? nav.bakedLoads / static_cast<double>(runs) : 0.0;
    state.counters["navmesh_recast/run"] =
        runs ? nav.recastBuilds / static_cast<double>(runs) : 0.0;
    const auto per = [](size_t n, long d) {
        return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
    };
    state.counters["allocs/fixed_step"] = per(fixedAllocs, fixedSteps);
    state.counters["allocs/playing_frame"] = per(fixedAllocs + frameAllocs, frames);
    state.counters["allocs/scene_load"] = per(loadAllocs, loads);
    state.counters["lobby_fixed_step_allocs/run"] = per(lobbyFixed, runs);
    state.counters["adventure_fixed_step_allocs/run"] = per(adventureFixed, runs);
    state.counters["scene_loads/run"] = per(static_cast<size_t>(loads), runs);
    state.counters["allocs/frame"] = per(allocs, frames);
    state.counters["runs_per_core_hour"] = cpu > 0 ? 3600.0 * static_cast<double>(runs) / cpu : 0.0;
}

void BM_FullAutoRunsFromTheLobby(benchmark::State& state) { RunSeeds(state, false); }
void BM_SweepRunsWithJsonLines(benchmark::State& state) { RunSeeds(state, true); }
BENCHMARK(BM_FullAutoRunsFromTheLobby)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_SweepRunsWithJsonLines)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
