/*
 * Ticks on its holder and spreads through attack events: BuffAdd subscribes BuffRun and starts the
 * level clock, BuffLoop deals each tick, and BuffRemove drops the subscription.
 */
#include "game/roster/BuffGreenP.h"

#include "game/frame/GameManager.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BuffGreenP);

namespace {
constexpr const char* kUpLv = "UpLv";
constexpr float kUpLvPeriod = 6;
constexpr float kSpreadTime = 15;
constexpr float kSpreadLoop = 3;
constexpr int kSpreadLvMax = 3;
}  // namespace

void BuffGreenP::BuffAdd() {
    // Subscribing only at level 1 keeps a re-add at a higher level from adding a second handler,
    // so the single attackId_ is enough for removal.
    if (buffLv == 1) Subscribe(&UnitBace::attackEffects, attackId_, &BuffGreenP::BuffRun);
    // One level clock per buff, however often it is re-applied.
    CancelInvoke(kUpLv);
    // A re-add restarts the wait: one made 5 s in moves the next rise to 11 s.
    InvokeRepeating(kUpLv, kUpLvPeriod, kUpLvPeriod, &BuffGreenP::UpLv);
}

void BuffGreenP::UpLv() {
    if (buffLv < buffLvMax) ++buffLv;
}

void BuffGreenP::BuffLoop() {
    UnitBace* holder = my.Get();
    UnitBace* from = owner.Get();
    if (!holder || !from) return;
    // Recomputed on each tick from the owner's present attackPower; 20 gives 9.
    damage = from->attackPower * 0.2f + 5;
    if (from->friendsGroup == holder->friendsGroup)
        holder->TakeDamage(damage, from, DamageType::heal);
    else
        holder->TakeDamage(damage, from, DamageType::poison);
}

void BuffGreenP::BuffRun(UnitBace* holder, UnitBace* target) {
    if (!holder || !target) return;
    GameManager* gm = GameManager::Instance();
    const platform::GameObject* poison =
        gm && gm->GameConf() ? gm->GameConf()->buff.PoisonGreen.Get() : nullptr;
    if (!poison) return;
    // A null result passes nothing on.
    if (BuffBase* b = target->CheckBuffToAdd(*poison))
        b->Init(BuffType::minus, target, holder, kSpreadTime, BuffState::start, -1, kSpreadLvMax,
                kSpreadLoop, 0, nullptr, nullptr);
}

void BuffGreenP::BuffRemove() { Unsubscribe(&UnitBace::attackEffects, attackId_); }

}  // namespace game
