#pragma once
// Desktop and controller play through the same stick and buttons as touch: the arrow keys
// and a game controller's left stick hold the movement stick (pressed at its rest place,
// dragged in the pressed direction: full deflection for keys, the stick's own for the
// controller), and the controller's face buttons and right shoulder press and release the
// five skill buttons (South attack, East skill, West ultimate, North item, right shoulder
// the fifth). A touch already holding the stick wins over keys and controller. Every key or
// controller input counts as a touch for the idle takeover.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"

namespace game {

class Joystick;

class PadInput : public platform::Component {
public:
    ~PadInput() override;

    static constexpr float kDeadZone = 0.2f;  // controller sticks rest a little off centre

    platform::Ref<Joystick> stick;

    /// The deflection the arrow keys and the controller ask for now (length <= 1); a replay
    /// hands the recorded one.
    static platform::Vec2 WantedDeflection();

    void Update() override;
    void OnDisable() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("stick", &PadInput::stick);
    }

private:
    void LetGo();

    bool holding_ = false;  // this component holds the stick
};

}  // namespace game
