#include "game/roster/BuffSlow.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BuffSlow);

void BuffSlow::Awake() {
    BuffBase::Awake();
    speedDefault_ = speed;
}

void BuffSlow::BuffAdd() {
    // speed holds the last applied change, which the minimum may have cut down to nothing;
    // an add without a value of its own starts again from the template's strength.
    speed = value != 0 ? value : speedDefault_;
    speed = SetMoveSpeedByMin(speed);
    speedAll += speed;
}

void BuffSlow::BuffRemove() {
    if (UnitBace* holder = my.Get()) holder->SetMoveSpeed(holder->MoveSpeed() - speedAll);
    speedAll = 0;
}

}  // namespace game
