// A scenario file through the runner, as `--scenario` runs it: the checking pass, inline
// templates, the scene or floor, and the steps. A malformed file must be refused with a
// message; a well-formed one must run to its end or fail a step with one.
//
// Inputs that ask for more than kMaxSeconds of game time are left out: the runner accepts
// an hour, and minutes of frames per input would starve the search. Long runs are what the
// soak script is for.
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "testbed/scenario/ScenarioRunner.h"

namespace {

constexpr double kMaxSeconds = 20;

// An upper bound of the game time the steps may take: the latest "at" plus every wait.
double GameTimeBound(const platform::Json& j) {
    double latestAt = 0, waits = 0;
    auto walk = [&](auto& self, const platform::Json& v) -> void {
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it.value().is_number()) {
                    const double n = it.value().get<double>();
                    if (it.key() == "at" && n > latestAt) latestAt = n;
                    if ((it.key() == "seconds" || it.key() == "limit") && n > 0) waits += n;
                }
                self(self, it.value());
            }
        } else if (v.is_array()) {
            for (const auto& e : v) self(self, e);
        }
    };
    walk(walk, j);
    return latestAt + waits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto json = fuzz::ParsedJson(data, size); json && !(GameTimeBound(*json) <= kMaxSeconds))
        return -1;
    std::ostringstream out, err;
    const int status = game::RunScenarioText(fuzz::Text(data, size), "fuzz.json", 1, out, err);
    // Every refusal says why: a failure without a message is a fault of its own.
    if (status != game::kScenarioDone && err.str().empty()) __builtin_trap();
    return 0;
}
