// Scenario steps that act on the HUD as a finger would: "stick" holds the movement stick at
// a deflection for a while, "button" presses, releases or clicks a skill button (optionally
// dragging, for skills aimed or steered while held). Both go through the controls' own
// pointer handlers with pointer data at the control's place on the screen, so the same code
// runs as for a touch. The runner puts the game's HUD into the world when a scenario uses
// them and the scene has none.
#include <cmath>
#include <string>

#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "platform/content/ReadContext.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioJson.h"
#include "testbed/scenario/ScenarioPlan.h"
#include "testbed/scenario/ScenarioSteps.h"

namespace game {

namespace {

using platform::Json;
using platform::Vec2;
using J = ScenarioJson;

// The pointer id the steps press with: a finger of its own, so a scenario's "key" steps and
// the primary pointer stay untouched.
constexpr int kScenarioFinger = 7;

Vec2 Pair(const Json& step, const char* key, const std::string& where) {
    float f[2];
    if (!platform::ReadContext::Floats(J::Require(step, key, where), f, 2))
        throw ScenarioError(J::At(where, key), "[x, y] of numbers");
    return {f[0], f[1]};
}

// A finger on the stick or a button is a touch: the idle takeover's clock starts again, as
// it does for real input.
void Touched() {
    if (PlayerManager* pm = PlayerManager::Instance()) pm->TouchedByKey();
}

Joystick& LiveStick(const std::string& where) {
    Joystick* s = Joystick::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    if (!s || !pm || !pm->Hero() || !s->gameObject().activeInHierarchy())
        throw ScenarioError(where, "a hero on the stick (spawn a unit with \"hero\": true first)");
    return *s;
}

// ---- stick ----

void CheckStick(ScenarioPlan& plan, const Json& step, const std::string& where) {
    const Vec2 d = Pair(step, "direction", where);
    if (d.Magnitude() > 1.0001f)
        throw ScenarioError(J::At(where, "direction"), "a deflection of length at most 1");
    const double t = J::Number(step, "seconds", where);
    if (!(t > 0)) throw ScenarioError(J::At(where, "seconds"), "a time above 0 s");
    plan.controls = true;
    plan.Advance(J::At(where, "seconds"), -1, t, t);
}

void RunStick(ScenarioContext& ctx, const Json& step, const std::string& where) {
    Joystick& s = LiveStick(where);
    const Vec2 d = Pair(step, "direction", where);
    platform::PointerEventData data;
    data.pointerId = kScenarioFinger;
    data.position = s.RestScreenPoint();
    data.pressPosition = data.position;
    Touched();
    s.OnPointerDown(&data);
    const Vec2 r = s.RadiusPixels();
    data.position = {data.pressPosition.x + d.x * r.x, data.pressPosition.y + d.y * r.y};
    data.dragging = true;
    s.OnDrag(&data);
    ctx.AdvanceTo(ctx.Now() + step["seconds"].get<double>(), where);
    if (Joystick* still = Joystick::Instance()) still->OnPointerUp(&data);
}

// ---- button ----

void CheckButton(ScenarioPlan& plan, const Json& step, const std::string& where) {
    const int slot = J::Int(step, "slot", where);
    if (slot < 1 || slot > 5) throw ScenarioError(J::At(where, "slot"), "a skill button 1 to 5");
    J::Word(step, "action", where, {"press", "release", "click"});
    if (J::Has(step, "drag")) Pair(step, "drag", where);
    plan.controls = true;
}

void RunButton(ScenarioContext&, const Json& step, const std::string& where) {
    Joystick& s = LiveStick(where);
    JoystickSkill* b = s.Handle(J::Int(step, "slot", where));
    if (!b) throw ScenarioError(J::At(where, "slot"), "a skill button the HUD has");
    platform::PointerEventData data;
    data.pointerId = kScenarioFinger;
    platform::Rect r;
    if (const auto* rt = b->GetComponent<platform::RectTransform>(); rt && rt->GetScreenRect(r))
        data.position = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    data.pressPosition = data.position;
    data.pointerPress = &b->gameObject();
    const Vec2 drag = J::Has(step, "drag") ? Pair(step, "drag", where) : Vec2{};
    const std::string action = step["action"].get<std::string>();
    Touched();
    if (action != "release") {
        b->OnPointerDown(&data);
        if (J::Has(step, "drag")) {
            data.position = data.position + drag;
            data.dragging = true;
            b->OnDrag(&data);
        }
    } else if (J::Has(step, "drag")) {
        data.position = data.position + drag;
    }
    if (action != "press") b->OnPointerUp(&data);
}

[[maybe_unused]] const bool kRegistered = [] {
    ScenarioSteps::Register("stick", {{"direction", "seconds"}, CheckStick, RunStick});
    ScenarioSteps::Register("button", {{"slot", "action", "drag"}, CheckButton, RunButton});
    return true;
}();

}  // namespace
}  // namespace game
