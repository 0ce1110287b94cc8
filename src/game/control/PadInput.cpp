/*
 * Turns polled keys and controller state into the pointer events that the stick and skill buttons
 * take from touch. Each Update reads the wanted deflection, then presses, drags or releases the
 * stick, and last forwards button edges to the skills. holding_ records whether the press came
 * from here, and data_ carries that press from OnPointerDown through OnDrag to OnPointerUp.
 */
#include "game/control/PadInput.h"

#include <cmath>

#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace game {

RR_REGISTER_COMPONENT(PadInput);

namespace {
using platform::GamepadButton;
using platform::Input;
using platform::Key;

// The order is the binding: entry i drives Handle(i + 1), so moving an entry moves its skill.
constexpr GamepadButton kSkillButtons[] = {GamepadButton::South, GamepadButton::East,
                                           GamepadButton::West, GamepadButton::North,
                                           GamepadButton::RightShoulder};

// Opposite keys held together cancel to 0.
float KeyAxis(Key minus, Key plus) {
    return (Input::GetKey(plus) ? 1.0f : 0.0f) - (Input::GetKey(minus) ? 1.0f : 0.0f);
}
}  // namespace

PadInput::~PadInput() = default;

platform::Vec2 PadInput::WantedDeflection() {
    const platform::Vec2 keys{KeyAxis(Key::LeftArrow, Key::RightArrow),
                              KeyAxis(Key::DownArrow, Key::UpArrow)};
    // Keys win over the controller. Normalizing keeps diagonals at length 1: right and up give
    // about (0.71, 0.71), not (1, 1).
    if (keys.x != 0 || keys.y != 0) return keys.Normalized();
    const platform::Vec2 pad{Input::GetGamepadAxis(platform::GamepadAxis::LeftX),
                             Input::GetGamepadAxis(platform::GamepadAxis::LeftY)};
    const float m = pad.Magnitude();
    if (m <= kDeadZone) return {};
    // Past the dead zone the deflection starts from 0 again, so small tilts walk slowly
    // in their own direction rather than jumping.
    const float scaled = std::fmin(1.0f, (m - kDeadZone) / (1 - kDeadZone));
    // Dividing by m keeps the direction and replaces the length: a tilt of 0.6 gives (0.6 - 0.2) /
    // 0.8 = 0.5.
    return pad * (scaled / m);
}

void PadInput::LetGo() {
    // Only a press made here is released, so a touch holding the stick is left alone and repeated
    // calls do nothing.
    if (!holding_) return;
    holding_ = false;
    if (Joystick* s = stick.Get()) s->OnPointerUp(&data_);
}

void PadInput::OnDisable() { LetGo(); }

void PadInput::Update() {
    Joystick* s = stick.Get();
    PlayerManager* pm = PlayerManager::Instance();
    if (!s) return;

    const platform::Vec2 want = WantedDeflection();
    const bool moving = want.x != 0 || want.y != 0;
    if (moving && pm) pm->TouchedByKey();
    const bool active = s->gameObject().activeInHierarchy();
    if (!moving || !active) {
        LetGo();
    } else {
        // Someone else let go of the stick (a skill button's release, a scene change): take
        // it again while the keys are still down.
        if (holding_ && !s->IsHeld()) holding_ = false;
        if (!holding_ && !s->IsHeld()) {
            data_ = platform::PointerEventData{};
            data_.pointerId = -1;
            data_.position = s->RestScreenPoint();
            data_.pressPosition = data_.position;
            s->OnPointerDown(&data_);
            // Asks the stick whether it took the press; if not, no drag is sent and the next frame
            // tries again.
            holding_ = s->IsHeld();
        }
        if (holding_) {
            const platform::Vec2 r = s->RadiusPixels();
            data_.position = {data_.pressPosition.x + want.x * r.x,
                              data_.pressPosition.y + want.y * r.y};
            s->OnDrag(&data_);
        }
    }

    for (int i = 0; i < 5; ++i) {
        const bool down = Input::GetGamepadButtonDown(kSkillButtons[i]);
        const bool up = Input::GetGamepadButtonUp(kSkillButtons[i]);
        if (!down && !up) continue;
        if (pm) pm->TouchedByKey();
        JoystickSkill* b = s->Handle(i + 1);
        if (!b) continue;
        if (down) b->OnPointerDown(nullptr);
        if (up) b->OnPointerUp(nullptr);
    }
}

}  // namespace game
