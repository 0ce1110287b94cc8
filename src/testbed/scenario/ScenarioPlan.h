#pragma once
// What the checking pass knows before anything runs: the unit names spawned so far (with
// their templates) and the earliest game time the next step can start. Step kinds use it to
// refuse names that no earlier step spawns and times that run backwards.
#include <cstdio>
#include <map>
#include <string>

#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioJson.h"

namespace game {

struct ScenarioPlan {
    /// The longest run a scenario may ask for, in seconds of game time, so that a slip of
    /// the pen ("at": 5000000) cannot keep a test run busy for days.
    static constexpr double kMaxGameTime = 3600;

    std::string file;
    std::map<std::string, std::string> units;  // scenario name -> template name
    double cursor = 0;                         // earliest game time of the next step, s
    double latest = 0;                         // latest game time the steps so far can reach, s
    bool controls = false;  // a step uses the on-screen stick or buttons (the HUD)
    bool texts = false;     // a probe reads the floating damage texts

    /// Moves both times by a step that runs at `at` (absolute) or takes `wait` seconds at
    /// least and `waitMax` at most; throws at where when the run would exceed kMaxGameTime.
    void Advance(const std::string& where, double at, double wait, double waitMax) {
        if (at >= 0) {
            cursor = at;
            if (at > latest) latest = at;
        }
        cursor += wait;
        latest += waitMax;
        if (latest > kMaxGameTime)
            throw ScenarioError(where, "a scenario of at most " +
                                           std::to_string(static_cast<int>(kMaxGameTime)) +
                                           " s of game time (the steps up to here may need " +
                                           Seconds(latest) + " s)");
    }

    /// Whole seconds as digits; a time too large for that (a step may ask for 1e300 s, or
    /// the sum may overflow to infinity) in exponent form rather than through an integer.
    static std::string Seconds(double t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, t < 1e15 ? "%.0f" : "%.3g", t);
        return buf;
    }

    /// The unit name under key (required, or optional when `optional` and absent/null);
    /// throws unless an earlier step spawns it. Returns "" for an absent optional name.
    std::string UnitName(const platform::Json& step, const char* key, const std::string& where,
                         bool optional = false) const {
        if (optional && (!ScenarioJson::Has(step, key) || step[key].is_null())) return "";
        std::string n = ScenarioJson::String(step, key, where);
        if (!units.count(n))
            throw ScenarioError(
                ScenarioJson::At(where, key),
                "the name of a unit spawned by an earlier step (\"" + n + "\" is not)");
        return n;
    }
};

}  // namespace game
