#include "game/roster/BuffDarkAuraSlow.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BuffDarkAuraSlow);

void BuffDarkAuraSlow::Awake() {
    BuffBase::Awake();
    speedDefault_ = speed;
}

void BuffDarkAuraSlow::BuffAdd() {
    // speed holds what the minimum let through on the last add (perhaps nothing, for a
    // pooled buff's earlier holder); every add asks for the full strength again.
    speed = SetMoveSpeedByMin(speedDefault_);
    speedAll += speed;
}

void BuffDarkAuraSlow::BuffRemove() {
    if (UnitBace* holder = my.Get()) holder->SetMoveSpeed(holder->MoveSpeed() - speedAll);
    speedAll = 0;
}

}  // namespace game
