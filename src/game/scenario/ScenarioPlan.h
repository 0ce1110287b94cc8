#pragma once
// What the checking pass knows before anything runs: the unit names spawned so far (with
// their templates) and the earliest game time the next step can start. Step kinds use it to
// refuse names that no earlier step spawns and times that run backwards.
#include <map>
#include <string>

#include "game/scenario/ScenarioError.h"
#include "game/scenario/ScenarioJson.h"

namespace game {

struct ScenarioPlan {
    std::string file;
    std::map<std::string, std::string> units;  // scenario name -> template name
    double cursor = 0;                         // seconds of game time

    /// The unit name under key (required, or optional when `optional` and absent/null);
    /// throws unless an earlier step spawns it. Returns "" for an absent optional name.
    std::string UnitName(const platform::Json& step, const char* key, const std::string& where,
                         bool optional = false) const {
        if (optional && (!ScenarioJson::Has(step, key) || step[key].is_null())) return "";
        std::string n = ScenarioJson::String(step, key, where);
        if (!units.count(n))
            throw ScenarioError(ScenarioJson::At(where, key),
                                "the name of a unit spawned by an earlier step (\"" + n + "\" is not)");
        return n;
    }
};

}  // namespace game
