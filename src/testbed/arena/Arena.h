#pragma once
// The arena: the knight under auto battle against waves of monsters in a walled room
// (content/scenes/arena.json). Used by the executable's --arena flag.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace game {

class ArenaWaves;

struct ArenaOptions {
    uint64_t seed = 1;
    int waves = 3;                   // waves to clear; 0 = until the knight dies
    int waveSize = 0;                // monsters per wave; 0 = the scene's own
    float maxSeconds = 1800;         // simulated seconds before a headless run gives up
    bool logCasts = true;            // headless: a final line with the knight's casts per skill
    std::vector<std::string> kinds;  // monster templates the wave table is limited to; empty: all
    std::string hero;                // hero template; empty: the scene's (the knight)
};

/// Loads the arena scene into world and configures its director from options. Content must
/// be loadable (Assets::EnsureDefaultContent is called). Returns the director, or nullptr
/// when the scene has none or an option names what does not exist; then error (when given)
/// says what is wrong: a kind that is not in the wave table or a hero that is not in the
/// catalog's hero list, with the names that are.
ArenaWaves* SetupArena(platform::World& world, const ArenaOptions& options,
                       std::string* error = nullptr);

/// Headless run: prints one line per wave ("wave 1: 5 monsters, 23.40 s, knight HP 812/1100",
/// "(knight fell)" after a wave the knight died in; a hero other than the knight is named by
/// its template) and a closing line that tells a fall from a run out of time. Returns 0 when
/// the requested waves were cleared, 1 when the hero died or time ran out, 2 for a --kinds or
/// --hero that names nothing, 3 when the arena could not be set up from its content. Those
/// two failures go to err as one "riftrooms: ..." line, as every other error of the
/// executable does; the run's own lines go to out.
int RunArena(const ArenaOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
