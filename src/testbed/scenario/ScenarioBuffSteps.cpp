// The "buff" step: applies a buff template to a unit the way area effects and unit kits do
// (the carrier's table first, then Init with the stacking arguments).
#include <string>

#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/content/EnumNames.h"
#include "platform/core/GameObject.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using J = ScenarioJson;

// An absent key yields the fallback unchecked, while a present one must be a string naming a value
// of E. The names argument is only the wording of the error. Check and run both read through here,
// so they accept the same values.
template <class E>
E EnumOr(const Json& step, const char* key, const std::string& where, E fallback,
         const char* names) {
    if (!J::Has(step, key)) return fallback;
    E v{};
    if (!step[key].is_string() || !platform::EnumFromName(step[key].get<std::string>(), v))
        throw ScenarioError(J::At(where, key), names);
    return v;
}

// Never returns null: a name that does not load and a template without a buff each raise their own
// error, so callers can use the result directly.
const BuffBase* TemplateBuff(const Json& step, const std::string& where) {
    std::string name = J::String(step, "template", where);
    platform::GameObject* t = platform::Assets::Get().Load(name);
    if (!t)
        throw ScenarioError(J::At(where, "template"),
                            "the name of a template (\"" + name + "\" not found)");
    const BuffBase* b = t->GetComponent<BuffBase>();
    if (!b)
        throw ScenarioError(J::At(where, "template"),
                            "a buff template (\"" + name + "\" carries no buff)");
    return b;
}

// Wording for error messages only. The accepted names come from EnumFromName, so a new enum value
// has to be added to this text by hand.
constexpr const char* kBuffTypes =
    "a buff type: \"plus\", \"minus\", \"stun\", \"slow\" or \"canNot\"";
constexpr const char* kBuffStates = "a buff state: \"start\", \"wait\" or \"cold\"";

// The values read here are thrown away; the calls are made for the errors they raise. The template
// is resolved before the enums because its own values are their fallbacks. For the numbers, the
// fallbacks merely have to pass the tests, as the run takes the real ones from the template.
void CheckBuff(ScenarioPlan& plan, const Json& step, const std::string& where) {
    plan.UnitName(step, "unit", where);
    plan.UnitName(step, "owner", where, true);
    const BuffBase* b = TemplateBuff(step, where);
    EnumOr(step, "buffType", where, b->buffType, kBuffTypes);
    EnumOr(step, "buffState", where, b->buffState, kBuffStates);
    if (J::Number(step, "destroyTime", where, 0) < 0)
        throw ScenarioError(J::At(where, "destroyTime"), "0 seconds or more");
    if (J::Number(step, "loopTime", where, 0) < 0)
        throw ScenarioError(J::At(where, "loopTime"), "0 seconds or more");
    // Leaving buffLv out means -1 in the run as well; it is the one setting there whose default is
    // a fixed number and not the template's.
    if (J::Int(step, "buffLv", where, -1) < -1)
        throw ScenarioError(J::At(where, "buffLv"), "-1 (stack) or a level");
    if (J::Int(step, "buffLvMax", where, 1) < 1)
        throw ScenarioError(J::At(where, "buffLvMax"), "a level of 1 or more");
    J::Number(step, "value", where, 0);
}

// The owner is optional, and a missing key and an explicit null both give a null owner.
void RunBuff(ScenarioContext& ctx, const Json& step, const std::string& where) {
    UnitBace& u = ctx.Unit(step["unit"].get<std::string>(), J::At(where, "unit"));
    UnitBace* owner = nullptr;
    if (J::Has(step, "owner") && !step["owner"].is_null())
        owner = &ctx.Unit(step["owner"].get<std::string>(), J::At(where, "owner"));
    const BuffBase* t = TemplateBuff(step, where);
    // Can be dereferenced at once because TemplateBuff, just above, throws when the name does not
    // load.
    platform::GameObject& tpl = *platform::Assets::Get().Load(step["template"].get<std::string>());
    // Init is called on the buff returned here, while t only supplies defaults. A null result
    // means the unit gets no buff, which is reported as an error of the step.
    BuffBase* b = BuffBase::CheckBuffToAdd(u, tpl);
    if (!b) throw ScenarioError(J::At(where, "template"), "a buff the unit can take");
    // Arguments the step leaves out come from the template's own buff data.
    b->Init(EnumOr(step, "buffType", where, t->buffType, kBuffTypes), &u, owner,
            static_cast<float>(J::Number(step, "destroyTime", where, t->destroyTime)),
            EnumOr(step, "buffState", where, t->buffState, kBuffStates),
            J::Int(step, "buffLv", where, -1), J::Int(step, "buffLvMax", where, t->buffLvMax),
            static_cast<float>(J::Number(step, "loopTime", where, t->loopTime)),
            static_cast<float>(J::Number(step, "value", where, t->value)), nullptr, nullptr);
}

// Initialising this constant is what registers the step; nothing reads it afterwards, hence the
// attribute.
[[maybe_unused]] const bool kRegistered =
    ScenarioSteps::Register("buff", {{"unit", "template", "owner", "buffType", "destroyTime",
                                      "buffState", "buffLv", "buffLvMax", "loopTime", "value"},
                                     CheckBuff,
                                     RunBuff});

}  // namespace
}  // namespace game
