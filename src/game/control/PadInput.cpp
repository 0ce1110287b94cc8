#include "game/control/PadInput.h"

#include <cmath>

#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "game/replay/ReplayInputs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace game {

RR_REGISTER_COMPONENT(PadInput);

namespace {
using platform::GamepadButton;
using platform::Input;
using platform::Key;

constexpr int kPadPointer = -1;  // the controller's pointer id on the stick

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

namespace {
platform::Vec2 DeviceDeflection() {
    const platform::Vec2 keys{KeyAxis(Key::LeftArrow, Key::RightArrow),
                              KeyAxis(Key::DownArrow, Key::UpArrow)};
    if (keys.x != 0 || keys.y != 0) return keys.Normalized();
    const platform::Vec2 pad{Input::GetGamepadAxis(platform::GamepadAxis::LeftX),
                             Input::GetGamepadAxis(platform::GamepadAxis::LeftY)};
    const float m = pad.Magnitude();
    if (m <= PadInput::kDeadZone) return {};
    // Past the dead zone the deflection starts from 0 again, so small tilts walk slowly
    // in their own direction rather than jumping.
    const float scaled = std::fmin(1.0f, (m - PadInput::kDeadZone) / (1 - PadInput::kDeadZone));
    return pad * (scaled / m);
}
}  // namespace

platform::Vec2 PadInput::WantedDeflection() {
    return ReplayInputs::PollVec(InputChannel::padStick, DeviceDeflection());
}

void PadInput::LetGo() {
    if (!holding_) return;
    holding_ = false;
    if (Joystick* s = stick.Get()) s->Release(kPadPointer);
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
            const platform::Vec2 rest = s->RestScreenPoint();
            s->Press(kPadPointer, s->ScreenPointToAnchoredPosition(rest), rest);
            holding_ = s->IsHeld();
        }
        // In the game's terms: the wanted deflection itself, never a point on the screen.
        if (holding_) s->Deflect(kPadPointer, want);
    }

    uint32_t live = 0;
    for (int i = 0; i < 5; ++i) {
        if (Input::GetGamepadButtonDown(kSkillButtons[i])) live |= 1u << i;
        if (Input::GetGamepadButtonUp(kSkillButtons[i])) live |= 1u << (i + 5);
    }
    const uint32_t buttons = ReplayInputs::Poll(InputChannel::padButtons, live);
    for (int i = 0; i < 5; ++i) {
        const bool down = (buttons >> i) & 1u;
        const bool up = (buttons >> (i + 5)) & 1u;
        if (!down && !up) continue;
        if (pm) pm->TouchedByKey();
        JoystickSkill* b = s->Handle(i + 1);
        if (!b) continue;
        if (down) b->OnPointerDown(nullptr);
        if (up) b->OnPointerUp(nullptr);
    }
}

}  // namespace game
