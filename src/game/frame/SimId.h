#pragma once
// What a seeded run's outcome depends on besides its seed: the simulation's version and a
// hash of the content files it reads. Two builds that agree on both play every seed alike,
// so balance sweeps compare these before they trust a worker's runs, and replay files
// carry them in their header.
//
// kSimVersion goes up with every change to the code that is meant to alter play (a rule, a
// number fixed in code, the order of random draws); a change that leaves every seeded run
// as it was keeps it. Content changes need no bump: the content hash sees them.
#include <cstdint>
#include <string>

namespace game {

inline constexpr int kSimVersion = 1;

/// Content folders the simulation never reads for play: models, sounds and language
/// catalogues. Editing them keeps the content hash.
inline constexpr const char* kSimSkippedContent[] = {"models", "audio", "lang"};

/// The build: its type and compiler ("Release GNU 12.2.0"). Replays carry it for
/// information; it never decides whether a replay plays.
extern const char* const kBuildId;

struct SimId {
    int version = kSimVersion;
    std::string contentHash;  // sixteen hexadecimal digits

    /// "sim-version N" and "sim-content HASH", one per line.
    std::string Text() const;
};

/// The id of this executable with the content folder `contentDir`. False with the reason
/// in `why` when the folder cannot be read.
bool ComputeSimId(const std::string& contentDir, SimId& out, std::string& why);

}  // namespace game
