#pragma once
// The arena: the knight under auto battle against waves of monsters in a walled room
// (content/scenes/arena.json). Used by the executable's --arena flag.
#include <cstdint>
#include <iosfwd>

namespace platform {
class World;
}

namespace game {

class ArenaWaves;

struct ArenaOptions {
    uint64_t seed = 1;
    int waves = 3;          // waves to clear; 0 = until the knight dies
    int waveSize = 0;       // monsters per wave; 0 = the scene's own
    float maxSeconds = 1800;  // simulated seconds before a headless run gives up
    bool logCasts = true;   // headless: a final line with the knight's casts per skill
};

/// Loads the arena scene into world and configures its director from options. Content must
/// be loadable (Assets::EnsureDefaultContent is called). Returns the director, or nullptr
/// when the scene has none (the error is the scene's: it names the missing part).
ArenaWaves* SetupArena(platform::World& world, const ArenaOptions& options);

/// Headless run: prints one line per wave ("wave 1: 5 monsters, 23.40 s, knight HP 812/1100",
/// "(knight fell)" after a wave the knight died in) and a closing line that tells a fall from
/// a run out of time. Returns 0 when the requested waves were cleared, 1 when the knight died
/// or time ran out, 3 when the arena could not be set up from its content.
int RunArena(const ArenaOptions& options, std::ostream& out);

}  // namespace game
