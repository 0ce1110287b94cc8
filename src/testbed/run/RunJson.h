#pragma once
// One line of JSON per run of a headless sweep: who played, from which loadout, what each
// fight offered and took, how far the run got, where the damage came from and what felled
// the hero. tools/balance reads these lines; the field list is in docs/balance.md.
#include <cstdint>
#include <string>
#include <vector>

#include "game/adventure/RunRecord.h"
#include "game/frame/SimId.h"

namespace testbed {

struct RunSummary {
    uint64_t seed = 0;
    std::string hero;
    std::vector<std::string> companions;
    std::vector<std::string> loadout;  // rune names of the filled slots at the start, in order
    std::string result;                // "clear", "over" or "time limit"
    double gameSeconds = 0;
    int gained = 0, kept = 0;
};

/// The run as one JSON object on one line (no newline).
std::string RunJsonLine(const game::SimId& sim, const RunSummary& run,
                        const game::RunRecord& record);

}  // namespace testbed
