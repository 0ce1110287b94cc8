/*
 * Keeps a row of units under a repeating round of blows. Start spawns the attacker first, because
 * each unit and the attacker turn to face each other when the unit appears, and then schedules
 * Strike. Strike replaces what is lost, tops up low HP and deals every unit the blow that the
 * shared strike counter and its slot select. Hit makes the outcome certain by writing the target's
 * dodge and the attacker's critical chance right before the damage call.
 */
#include "testbed/stages/DamageTestStage.h"

#include <algorithm>

#include "game/frame/GameManager.h"
#include "game/units/UnitBace.h"
#include "game/units/UnitSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/ui/Gui.h"

namespace game {

RR_REGISTER_COMPONENT(DamageTestStage);

namespace {
constexpr const char* kStrike = "Strike";
constexpr float kShortestPeriod = 0.05f;  // a zero period would repeat within one frame forever

bool Alive(const platform::Ref<UnitBace>& r) {
    const UnitBace* u = r.Get();
    return u && u->hp > 0 && u->gameObject().activeInHierarchy();
}
}  // namespace

void DamageTestStage::Start() {
    SpawnAttacker();
    units.resize(unitSpawns.size());
    for (size_t i = 0; i < unitSpawns.size(); ++i) SpawnUnit(i);
    const float period = std::max(hitEvery, kShortestPeriod);
    InvokeRepeating(kStrike, period, period, &DamageTestStage::Strike);
}

void DamageTestStage::SpawnAttacker() {
    GameManager* gm = GameManager::Instance();
    UnitBace* a = gm ? TakeUnitAt(unitPrafe, attackerSpawn.Get()) : nullptr;
    if (!a) return;
    a->Init();
    a->SetGroup(&gm->friendsList);
    a->critDamage = kCriticalDamage;
    attacker = a;
}

void DamageTestStage::SpawnUnit(size_t slot) {
    GameManager* gm = GameManager::Instance();
    UnitBace* u = gm ? TakeUnitAt(unitPrafe, unitSpawns[slot].Get()) : nullptr;
    if (!u) return;
    u->Init();
    u->SetGroup(&gm->enemyList);
    // Written after Init, so that the stage's values are the ones that stand.
    u->hpMax = u->hp = unitHp;
    u->restoreHp = 0;
    u->armor = 0;  // the numbers on screen are the blows as dealt
    u->dodge = 0;
    if (UnitBace* a = attacker.Get()) {
        u->LookAtPos(a->transform().position());
        a->LookAtPos(u->transform().position());
    }
    units[slot] = u;
}

DamageTestStage::Blow DamageTestStage::NextBlow(size_t slot) const {
    // The slot shifts the cycle: with strikes_ at 4, slot 0 gets 4 % 5 = 4, Heal, and slot 2 gets
    // 6 % 5 = 1, Critical.
    return static_cast<Blow>((strikes_ + static_cast<long>(slot)) % kBlows);
}

void DamageTestStage::Hit(UnitBace& target, Blow blow) {
    UnitBace* a = attacker.Get();
    target.dodge = blow == Blow::Miss ? 1.0f : 0.0f;
    // One attacker serves the whole row, so its chance is written for every blow; otherwise a
    // critical would carry over to the next unit.
    if (a) a->critAttack = blow == Blow::Critical ? 1.0f : 0.0f;
    switch (blow) {
        case Blow::Normal: target.TakeDamage(kNormalDamage, a, DamageType::attack); break;
        case Blow::Critical: target.TakeDamage(kCriticalBase, a, DamageType::attack); break;
        case Blow::Skill: target.TakeDamage(kSkillDamage, a, DamageType::skill); break;
        case Blow::Miss: target.TakeDamage(kNormalDamage, a, DamageType::attack); break;
        case Blow::Heal:
            // Below full HP, or the heal would be capped away.
            target.hp = std::min(target.hp, target.hpMax - kHealAmount);
            target.TakeDamage(kHealAmount, a, DamageType::heal);
            break;
    }
    target.dodge = 0;
}

void DamageTestStage::Strike() {
    if (!Alive(attacker)) SpawnAttacker();
    for (size_t i = 0; i < units.size(); ++i) {
        if (!Alive(units[i])) SpawnUnit(i);
        UnitBace* u = units[i].Get();
        if (!u) continue;
        // With 5000 HP, 2500 is left alone and 2499 is refilled. Testing before the blow leaves a
        // wide margin over the largest hit, 115.
        if (u->hp < u->hpMax / 2) u->hp = u->hpMax;
        Hit(*u, NextBlow(i));
    }
    // Advanced once per round, after the loop, so all slots work from the same count.
    ++strikes_;
}

void DamageTestStage::OnGUI() {
    platform::Gui::Label({12, 12, 900, 30},
                         "Damage numbers: hit, critical hit, skill hit, miss, heal");
}

}  // namespace game
