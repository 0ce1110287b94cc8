#pragma once
// The headless scenario runner: sets up an exact situation from a JSON file, lets game time
// run, acts on it and prints what it reads, one JSON object per line. The file format is
// described in docs/scenarios.md.
//
// A run: the whole file is read and checked first (JSON syntax, keys, step kinds, time
// order, templates and unit names), so a malformed file prints nothing on `out`. Then a
// fresh world is made with the random stream seeded with `seed`, the game manager is created
// as at the start of the game, the scene is loaded, and the steps run in order on the
// headless frame loop (60 frames per second of unscaled time). The same file and seed give
// the same output, byte for byte.
//
// Errors: one line on `err`, "FILE: WHERE: expected WHAT" (WHERE is a JSON position such as
// "steps[3].field", or "line L, column C" for bad JSON), and a non-zero result. Lines
// already printed by earlier steps stay on `out`.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace game {

/// Results of a scenario run (they are the executable's exit statuses too).
constexpr int kScenarioDone = 0;
constexpr int kScenarioBad = 3;         // malformed file, bad content, or a step that failed
constexpr int kScenarioUnreadable = 4;  // the file cannot be read (the message says why)

/// kScenarioDone when the scenario ran to its end; kScenarioBad when the file is malformed,
/// names bad content or a step failed; kScenarioUnreadable when the file cannot be read.
int RunScenarioFile(const std::string& path, uint64_t seed, std::ostream& out, std::ostream& err);

/// The same for scenario text held in memory; `name` stands for the file in messages.
int RunScenarioText(const std::string& text, const std::string& name, uint64_t seed,
                    std::ostream& out, std::ostream& err);

}  // namespace game
