// The whole game headless: one full-auto run from the lobby, through the adventure and its
// end screen, back to the lobby, on one core. Reports simulated seconds per wall-clock
// second (the target is at least 1000) and the heap allocations per frame over the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "AllocCounter.h"
#include "platform/files/Files.h"
#include "testbed/run/GameRun.h"

namespace {

void BM_FullAutoRunFromTheLobby(benchmark::State& state) {
    // Rune saves go to a scratch folder, fresh for every run, so each iteration plays the
    // same run.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "riftrooms_lobby_bench";
    platform::Files::SetPersistentDataPath(dir.string());
    double simulated = 0, wall = 0;
    long frames = 0;
    size_t allocs = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::ostringstream out;
        testbed::GameRunOptions o;
        o.seed = 1;
        testbed::GameRunStats stats;
        const size_t before = AllocCount();
        const auto t0 = std::chrono::steady_clock::now();
        if (testbed::RunGames(o, out, &stats) != 0)
            state.SkipWithError("the run did not come back to the lobby");
        const auto t1 = std::chrono::steady_clock::now();
        allocs += AllocCount() - before;
        wall += std::chrono::duration<double>(t1 - t0).count();
        simulated += stats.gameSeconds;
        frames += stats.frames;
    }
    std::filesystem::remove_all(dir);
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["game_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_FullAutoRunFromTheLobby)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
