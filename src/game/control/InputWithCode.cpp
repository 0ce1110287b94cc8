#include "game/control/InputWithCode.h"

#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/SeedKeypad.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(InputWithCode);

namespace {
// The order is the slot order: index 0 is slot 1. The loop below counts to five and must match
// this array.
constexpr platform::Key kSkillKeys[] = {platform::Key::Q, platform::Key::W, platform::Key::E,
                                        platform::Key::R, platform::Key::F};
}  // namespace

InputWithCode::~InputWithCode() = default;

void InputWithCode::Update() {
    // Q W E R F are symbols of a seed code while the keypad has the keyboard.
    if (SeedKeypad::OwnsKeys()) return;
    Joystick* stick = Joystick::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    for (int i = 0; i < 5; ++i) {
        const bool down = platform::Input::GetKeyDown(kSkillKeys[i]);
        const bool up = platform::Input::GetKeyUp(kSkillKeys[i]);
        if ((down || up) && pm) pm->TouchedByKey();
        JoystickSkill* b = stick ? stick->Handle(i + 1) : nullptr;
        if (!b) continue;
        if (down) b->OnPointerDown(nullptr);
        if (up) b->OnPointerUp(nullptr);
    }
}

}  // namespace game
