#pragma once
// Conditions a "wait" step can wait for: a record with exactly one key naming the condition
// kind, e.g. {"dead": "orc"}, {"sideEmpty": "enemy"}, {"status": "next"}. Like step kinds,
// later subsystems register their own (a door open, a rune chosen) from their source files.
//
// check validates the condition's value before the scenario runs; test answers whether it
// holds now (called after every frame while waiting).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Json.h"
#include "testbed/scenario/ScenarioRegistry.h"

namespace game {

struct ScenarioPlan;
class ScenarioContext;

struct ScenarioConditionKind {
    std::function<void(const ScenarioPlan&, const platform::Json& value, const std::string& where)>
        check;
    std::function<bool(ScenarioContext&, const platform::Json& value, const std::string& where)>
        test;
};

using ScenarioConditions = ScenarioRegistry<ScenarioConditionKind>;
extern template class ScenarioRegistry<ScenarioConditionKind>;

}  // namespace game
