// The "event" step: fires a timed animation event on a unit as a clip would, through the
// same handler tables the animator dispatches to, so the handlers parse the argument text
// themselves (a Touch with "left,,1.5" is read by the unit exactly as from a clip).
#include <string>

#include "game/units/UnitBace.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioFields.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

void CheckEvent(ScenarioPlan& plan, const Json& step, const std::string& where) {
    plan.UnitName(step, "unit", where);
    std::string name = J::String(step, "name", where);
    if (!platform::AnimationEvents::IsKnown(name))
        throw ScenarioError(
            J::At(where, "name"),
            "an animation event: " + J::Alternatives(platform::AnimationEvents::Names()) + " (\"" +
                name + "\" is not one)");
    if (J::Has(step, "arg") && !step["arg"].is_string())
        throw ScenarioError(J::At(where, "arg"), "the event's argument text (a string)");
}

void RunEvent(ScenarioContext& ctx, const Json& step, const std::string& where) {
    const std::string unitName = step["unit"].get<std::string>();
    UnitBace& u = ctx.Unit(unitName, J::At(where, "unit"));
    // A clip's events reach the components of the animator's object; a unit without an
    // animator takes them on its own object.
    platform::GameObject& obj = u.anim ? u.anim->gameObject() : u.gameObject();
    const std::string name = step["name"].get<std::string>();
    const std::string arg = J::Has(step, "arg") ? step["arg"].get<std::string>() : "";
    if (platform::AnimationEvents::Dispatch(obj, name, arg) == 0)
        throw ScenarioError(J::At(where, "name"),
                            "an event that a component of \"" + unitName + "\" answers (none of " +
                                ScenarioFields::ComponentList(obj) + " takes \"" + name + "\")");
}

[[maybe_unused]] const bool kRegistered =
    ScenarioSteps::Register("event", {{"unit", "name", "arg"}, CheckEvent, RunEvent});

}  // namespace
}  // namespace game
