#pragma once
// The step kinds a scenario may use, by the name in a step's "do" key. Each subsystem that
// gives scenarios something to do registers its kinds from its own source file (static
// registration), so the list grows with the game without touching the runner:
//
//   [[maybe_unused]] static const bool reg = game::ScenarioSteps::Register("damage", {
//       {"unit", "amount", "attacker", "type"},                 // keys besides "at" and "do"
//       [](ScenarioPlan& plan, const Json& step, const std::string& where) { ... },
//       [](ScenarioContext& ctx, const Json& step, const std::string& where) { ... }});
//
// check runs for every step before the first one runs: it validates the record (throwing
// ScenarioError), records spawned names and advances plan.cursor by the game time the step
// is sure to take. run performs the step at its time; it may let game time pass.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Json.h"
#include "testbed/scenario/ScenarioRegistry.h"

namespace game {

struct ScenarioPlan;
class ScenarioContext;

struct ScenarioStepKind {
    std::vector<std::string> keys;
    std::function<void(ScenarioPlan&, const platform::Json&, const std::string&)> check;
    std::function<void(ScenarioContext&, const platform::Json&, const std::string&)> run;
};

using ScenarioSteps = ScenarioRegistry<ScenarioStepKind>;
extern template class ScenarioRegistry<ScenarioStepKind>;

}  // namespace game
