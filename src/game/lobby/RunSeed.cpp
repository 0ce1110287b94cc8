#include "game/lobby/RunSeed.h"

#include "game/lobby/SeedCode.h"
#include "game/replay/ReplayInputs.h"
#include "platform/core/Random.h"

namespace game {

namespace {
struct State {
    bool chosen = false;
    uint64_t chosenSeed = 0;
    RunSeed::Origin chosenOrigin = RunSeed::Origin::none;
    bool forced = false;
    uint64_t forcedSeed = 0;
    uint64_t (*fresh)() = nullptr;
    void (*observer)(uint64_t, RunSeed::Origin) = nullptr;
    bool inRun = false;
    bool runSeeded = false;
    uint64_t runSeed = 0;
    RunSeed::Origin runOrigin = RunSeed::Origin::none;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

void RunSeed::Choose(uint64_t seed, Origin origin) {
    if (seed >= SeedCode::kSeedCount) return;
    S().chosen = true;
    S().chosenSeed = seed;
    S().chosenOrigin = origin;
}

void RunSeed::ClearChoice() {
    S().chosen = false;
    S().chosenSeed = 0;
    S().chosenOrigin = Origin::none;
}

bool RunSeed::chosen() { return S().chosen; }
uint64_t RunSeed::chosenSeed() { return S().chosenSeed; }
RunSeed::Origin RunSeed::chosenOrigin() { return S().chosenOrigin; }

void RunSeed::SetFreshSource(uint64_t (*source)()) { S().fresh = source; }

void RunSeed::ForceNext(uint64_t seed) {
    S().forced = true;
    S().forcedSeed = seed;
}

void RunSeed::SetObserver(void (*observer)(uint64_t, Origin)) { S().observer = observer; }

void RunSeed::EnterPortal() {
    State& s = S();
    s.inRun = true;
    s.runSeeded = true;
    if (s.forced) {
        s.runSeed = s.forcedSeed;
        s.runOrigin = Origin::replay;
    } else if (s.chosen) {
        s.runSeed = s.chosenSeed;
        s.runOrigin = s.chosenOrigin;
    } else if (s.fresh) {
        s.runSeed = s.fresh() % SeedCode::kSeedCount;
        s.runOrigin = Origin::fresh;
    } else {
        s.runSeeded = false;
        s.runSeed = 0;
        s.runOrigin = Origin::none;
    }
    s.forced = false;
    ClearChoice();
    // Where the seed came from lies outside the simulation (the system's fresh seed, the day,
    // a code typed on a keyboard), so the seed taken is an input: a replay takes the recorded
    // one whatever this process would choose.
    const uint64_t live = s.runSeeded ? s.runSeed + 1 : 0;
    const uint64_t low = ReplayInputs::Poll(InputChannel::runSeedLow, static_cast<uint32_t>(live));
    const uint64_t high =
        ReplayInputs::Poll(InputChannel::runSeedHigh, static_cast<uint32_t>(live >> 32));
    if (const uint64_t took = low | high << 32; took != live) {
        s.runSeeded = took != 0;
        s.runSeed = s.runSeeded ? (took - 1) % SeedCode::kSeedCount : 0;
        s.runOrigin = s.runSeeded ? Origin::replay : Origin::none;
    }
    if (!s.runSeeded) return;
    platform::Random::InitState(s.runSeed);
    if (s.observer) s.observer(s.runSeed, s.runOrigin);
}

bool RunSeed::inRun() { return S().inRun; }
void RunSeed::EndRun() { S().inRun = false; }

bool RunSeed::runSeeded() { return S().runSeeded; }
uint64_t RunSeed::runSeed() { return S().runSeed; }
RunSeed::Origin RunSeed::runOrigin() { return S().runOrigin; }

void RunSeed::Reset() { S() = State{}; }

}  // namespace game
