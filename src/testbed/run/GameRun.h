#pragma once
// The whole game without a window: full-auto runs from the lobby, through the portal, the
// adventure and its end screen, back to the lobby. This is what plain `riftrooms` does when
// there is no display, and the game's self-test.
//
// Run K (1-based) is seeded with seed + K - 1 in a world of its own, so the summary's seed
// replays that run alone (`--seed`); the rune save files in the data directory carry over
// from run to run as they do for a player, unless a loadout is given: then every run plays
// in a new folder of its own that holds only that loadout, removed after the run.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace testbed {

struct GameRunOptions {
    uint64_t seed = 1;
    int runs = 1;
    float maxSeconds = 3600;       // game seconds one run may take before it is given up
    bool json = false;             // one JSON line per run (RunJson.h) in place of the text lines
    std::string hero;              // the lobby's hero by object name; "" lets full auto draw it
    bool companionsFixed = false;  // the companions are these (none, one or two)
    std::vector<std::string> companions;  // lobby object names
    std::string loadoutText;              // a rune save's text: every hero starts each run from it
    std::string runFolderParent;          // where those runs' folders go ("": the temporary folder)
    std::string contentHash;              // the simulation-content hash the JSON lines carry
};

/// Exit status of a lobby pick that names no unit of the lobby (the command line's fault).
inline constexpr int kUnknownLobbyPick = 2;

/// Totals over the runs played (benchmarks).
struct GameRunStats {
    double gameSeconds = 0;  // scaled game time
    long frames = 0;
    long fixedSteps = 0;
    long sceneLoads = 0;  // the first of each run's included
};

/// Plays the runs, printing one line per fight ("room 3: 4 monsters, 41.22 s, hero HP
/// 512/1100") and one summary line per run:
///   run K: hero X, companions Y, rooms C/8, clear|over, T s game time, runes gained G,
///   kept R, seed S
/// T is the game time from the lobby's first frame until the lobby is back. R is how many
/// runes the run added to its hero's rune save (0 or 1: the end screen keeps one unless the
/// loadout is full or the save could not be written). Returns 0 when
/// every run came back to the lobby, 1 when one hit the time limit (its summary then reads
/// "time limit" in place of clear|over and no further run is played; with JSON lines its
/// record says "time limit" and the remaining runs are played all the same), kUnknownLobbyPick
/// when a fixed hero or companion is not in the lobby (the message, listing the lobby's
/// names, goes to err), 4 when a run's data folder could not be made or written.
int RunGames(const GameRunOptions& options, std::ostream& out, GameRunStats* stats = nullptr,
             std::ostream* err = nullptr);

}  // namespace testbed
