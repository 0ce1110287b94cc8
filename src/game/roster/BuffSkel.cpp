/*
 * Applies an attack and speed bonus on each add and keeps totals, so one removal undoes them all.
 */
#include "game/roster/BuffSkel.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BuffSkel);

void BuffSkel::BuffAdd() {
    UnitBace* holder = my.Get();
    if (!holder) return;
    // The fifth includes earlier bonuses: 100 gains 20, then a second add gains 24.
    attack = static_cast<int>(holder->attack * 0.2f);
    holder->attack += attack;
    holder->SetMoveSpeed(holder->MoveSpeed() + speed);
    attackAll += attack;
    speedAll += speed;
}

void BuffSkel::BuffRemove() {
    if (UnitBace* holder = my.Get()) {
        holder->attack -= attackAll;
        holder->SetMoveSpeed(holder->MoveSpeed() - speedAll);
    }
    attackAll = 0;
    speedAll = 0;
}

}  // namespace game
