#pragma once
// The simulation's state as one 64-bit hash per part, so that two runs that part ways say
// where: the units (kind, position, HP, MP, stats, skill timers, buffs), physics (bodies and
// contacts), navigation (the crowd), the random stream and the run's counters (clock, scene,
// auto modes, rune counts, the run record). Reads only; allocates nothing.
#include <cstdint>

namespace platform {
class World;
}

namespace game {

enum class StatePart : int { units, physics, navigation, random, run, count };
inline constexpr int kStateParts = static_cast<int>(StatePart::count);

/// "units", "physics", "navigation", "random", "run".
const char* StatePartName(int part);

struct StateHashes {
    uint64_t part[kStateParts] = {};
};

/// The hashes of `world`'s state now.
StateHashes HashState(platform::World& world);

}  // namespace game
