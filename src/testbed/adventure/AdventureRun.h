#pragma once
// The adventure straight from scene 1, without the lobby: the knight is made the hero
// first (as the lobby would), in full auto.
#include <cstdint>
#include <iosfwd>

namespace platform {
class World;
}

namespace game {

struct AdventureOptions {
    uint64_t seed = 1;
    float maxSeconds = 3600;  // game seconds before a headless run gives up
};

/// Loads scene 1 into world with the knight as the party's hero. Throws ContentError on
/// bad content.
void SetupAdventure(platform::World& world);

/// Headless run: one line per fight ("room 3: 4 monsters, 41.22 s, hero HP 512/1100") and
/// a last line "run: clear" or "run: over" with the rooms cleared and the game time.
/// Returns 0 when the run ended either way, 1 when the time limit stopped it.
int RunAdventure(const AdventureOptions& options, std::ostream& out);

}  // namespace game
