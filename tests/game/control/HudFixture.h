#pragma once
// A headless HUD for control tests, built in code so every size is visible here: a screen
// canvas at scale 1 holding the movement stick (area = the whole screen, pivot (0, 0); base
// 200 x 200, so its radius is 100 canvas units; knob centred in it) with the five skill
// buttons "Handle (1)".."Handle (5)" (each with its overlay images and use counter), the
// two auto buttons with check marks, the key reader and the arrow-key and controller reader
// (the stick's rest place at (300, 200)). Screen 1280 x 720.
#include <string>

#include "game/control/AiAutoButton.h"
#include "game/control/InputWithCode.h"
#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PadInput.h"
#include "game/control/PlayerManager.h"
#include "game/support/UnitFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Screen.h"

namespace control_test {

class HudFixture {
public:
    HudFixture() {
        platform::Screen::SetSize(1280, 720);
        platform::GameObject* o = f.world().CreateObject("PlayerManager");
        pm = o->AddComponent<game::PlayerManager>();
        pm->battleAuto = false;
        pm->allAuto = false;
        pm->Init();

        platform::GameObject* c = f.world().CreateObject("HUD");
        c->AddComponent<platform::RectTransform>();
        canvas = c->AddComponent<platform::Canvas>();
        c->AddComponent<game::InputWithCode>();

        platform::GameObject* s = Child(c, "Stick", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        s->AddComponent<platform::Image>()->color = {1, 1, 1, 0};
        platform::GameObject* bg = Child(s, "Background", {0, 0}, {0, 0}, {200, 200}, {0, 0});
        bg->AddComponent<platform::Image>();
        platform::GameObject* knob =
            Child(bg, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 0});
        knob->AddComponent<platform::Image>();
        platform::GameObject* group = Child(s, "Skills", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        stick = s->AddComponent<game::Joystick>();
        stick->background = bg->GetComponent<platform::RectTransform>();
        stick->handle = knob->GetComponent<platform::RectTransform>();
        stick->skillHandle = group->GetComponent<platform::RectTransform>();
        for (int i = 1; i <= 5; ++i) {
            platform::GameObject* b =
                Child(group, "Handle (" + std::to_string(i) + ")", {1, 0}, {1, 0}, {120, 120},
                      {-100.0f - 150.0f * static_cast<float>(i), 100});
            b->AddComponent<platform::Image>();
            game::JoystickSkill* js = b->AddComponent<game::JoystickSkill>();
            js->imageCool = Overlay(b, "Cool");
            js->imageCharge = Overlay(b, "Charge");
            js->imageKeep = Overlay(b, "Keep");
            js->imageSelect = Overlay(b, "Select");
            js->imageUnAble = Overlay(b, "UnAble");
            js->imageTimes = Overlay(b, "Times");
            js->imageFull = Overlay(b, "Full");
            js->textTimes = Child(b, "TimesText", {1, 1}, {1, 1}, {40, 40}, {0, 0})
                                ->AddComponent<platform::Text>();
            js->imageSelect->SetEnabled(false);
            js->imageUnAble->SetEnabled(false);
            buttons[i - 1] = js;
        }
        stick->handle1 = buttons[0];
        stick->handle2 = buttons[1];
        stick->handle3 = buttons[2];
        stick->handle4 = buttons[3];
        stick->handle5 = buttons[4];
        stick->restPosition = {300, 200};
        c->AddComponent<game::PadInput>()->stick = stick;

        platform::GameObject* autos = Child(c, "AutoButtons", {0, 1}, {1, 1}, {0, 100}, {0, -50});
        autoButtons = autos->AddComponent<game::AiAutoButton>();
        allAuto = Child(autos, "AllAuto", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 80}, {-100, 0});
        battleAuto = Child(autos, "BattleAuto", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 80}, {100, 0});
        for (platform::GameObject* b : {allAuto, battleAuto}) b->AddComponent<platform::Image>();
        allAuto->AddComponent<platform::Button>()->onClick.AddListener(
            [this] { autoButtons->OnAllAuto(); });
        battleAuto->AddComponent<platform::Button>()->onClick.AddListener(
            [this] { autoButtons->OnBattleAuto(); });
        autoButtons->CheckImageAll =
            Child(allAuto, "Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0});
        autoButtons->CheckImageBattle =
            Child(battleAuto, "Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0});
        f.Frames(1);
    }

    /// A hero from the catalog's test unit at pos, set through the hero change.
    game::UnitBace* Hero(platform::Vec3 pos = {0, 0, 0}) {
        // Spawned on no side, because the hero change puts the unit on the friendly one. That
        // change also adds bonuses to move, critical and dodge, so tests should read the speed
        // from the unit and not assume the template's value.
        game::UnitBace* h = f.Spawn("TestUnit", pos, nullptr);
        pm->SetHero(h);
        return h;
    }

    platform::InputSystem& input() { return f.world().System<platform::InputSystem>(); }
    /// Screen point of an auto button's centre.
    static platform::Vec2 AllAutoPoint() { return {540, 670}; }
    // Clear of the auto buttons, whose strip ends at y 620, and of the skill buttons near the
    // bottom edge.
    static platform::Vec2 FieldPoint() { return {900, 400}; }

    game_test::UnitFixture f;
    game::PlayerManager* pm = nullptr;
    platform::Canvas* canvas = nullptr;
    game::Joystick* stick = nullptr;
    game::JoystickSkill* buttons[5] = {};
    game::AiAutoButton* autoButtons = nullptr;
    platform::GameObject* allAuto = nullptr;
    platform::GameObject* battleAuto = nullptr;

private:
    // Where the two anchors differ on an axis, size is added to the parent's extent, so {0, 0}
    // fills the parent; where they are equal, size is the real size.
    platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                                platform::Vec2 aMin, platform::Vec2 aMax, platform::Vec2 size,
                                platform::Vec2 pos) {
        platform::GameObject* o = f.world().CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->AddComponent<platform::RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        if (aMin.x == 0 && aMin.y == 0 && aMax.x == 1 && aMax.y == 1) rt->pivot = {0, 0};
        // A centre pivot makes anchoredPosition the middle of the stick's base, so a press at
        // (300, 200) reads back as just that. Other anchor pairs keep the default pivot.
        if (aMin.x == 0 && aMin.y == 0 && aMax.x == 0 && aMax.y == 0) rt->pivot = {0.5f, 0.5f};
        return o;
    }
    platform::Image* Overlay(platform::GameObject* button, const std::string& name) {
        platform::GameObject* o = Child(button, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* img = o->AddComponent<platform::Image>();
        // The overlay covers its whole button, so as a raycast target it would take the presses
        // meant for the button.
        img->raycastTarget = false;
        img->fillMethod = platform::FillMethod::Radial360;
        return img;
    }
};

}  // namespace control_test
