#include "game/roster/BuffBaku.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(BuffBaku);

namespace {
constexpr const char* kName = "FirebustSparkles";
}

void BuffBaku::Awake() {
    BuffBase::Awake();
    attackSpeedDefault_ = attackSpeed;
    speedDefault_ = speed;
}

void BuffBaku::BuffAdd() {
    if (buffLv == 1) {
        Subscribe(&UnitBace::attackEffects, attackId_, &BuffBaku::BuffRun);
        Subscribe(&UnitBace::skillEffects, skillId_, &BuffBaku::BuffRunSkill);
    }
    // The stored changes are what the minimum let through last time; each level applies
    // the full strength again.
    attackSpeed = SetAttackSpeedByMin(attackSpeedDefault_);
    speed = SetMoveSpeedByMin(speedDefault_);
    attackSpeedAll += attackSpeed;
    speedAll += speed;
}

void BuffBaku::BuffRemove() {
    Unsubscribe(&UnitBace::attackEffects, attackId_);
    Unsubscribe(&UnitBace::skillEffects, skillId_);
    if (UnitBace* holder = my.Get()) {
        holder->SetAttackSpeed(holder->AttackSpeed() - attackSpeedAll);
        holder->SetMoveSpeed(holder->MoveSpeed() - speedAll);
    }
    attackSpeedAll = 0;
    speedAll = 0;
}

void BuffBaku::BuffRun(UnitBace* holder, UnitBace* target) {
    if (!holder || !target) return;
    BuffBase* b = BuffBase::Find(*holder, kName);
    if (b && b->owner.Get() == target)
        holder->TakeDamage(target->attackPower * 0.2f + 3, target, DamageType::no);
}

void BuffBaku::BuffRunSkill(UnitBace* holder, UnitBace* target) {
    // The burst is itself a skill hit; it must not set the sparkles off a second time.
    if (!holder || !target || bursting_ || owner.Get() != target) return;
    bursting_ = true;
    holder->TakeDamage(target->attackPower * 0.5f + 6, target, DamageType::skill);
    bursting_ = false;
    DestroyByPool();
}

}  // namespace game
