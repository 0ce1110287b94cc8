#include "game/units/BuffBase.h"

#include <cmath>
#include <vector>

#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BuffBase);

namespace {
constexpr const char* kLoop = "BuffRunLoop";

// Reaches the object and its direct children, not deeper descendants.
void SetLayerWithChildren(platform::GameObject& o, int layer) {
    o.SetLayer(layer);
    for (platform::Node* c : o.transform().children()) c->gameObject().SetLayer(layer);
}
}  // namespace

void BuffBase::Awake() { trs = &transform(); }

void BuffBase::Init(BuffType buffType_, UnitBace* my_, UnitBace* owner_, float destroyTime_,
                    BuffState buffState_, int buffLv_, int buffLvMax_, float loopTime_,
                    float value_, platform::Node* parent_, Skill* skill_) {
    if (!my_) return;
    pooled_ = false;
    buffType = buffType_;
    my = my_;
    owner = owner_;
    // A running buff is never shortened; a fresh one takes whatever it is given.
    if (buffLv == 0 || destroyTime_ > destroyTime) destroyTime = destroyTime_;
    loopTime = loopTime_;
    buffState = buffState_;
    buffLvMax = buffLvMax_;
    skill = skill_;
    timeCount = 0;

    platform::Node& carrier = my_->transform();
    platform::Node* p = parent_ ? parent_ : &carrier;
    if (p == &carrier)
        trs->SetPosition(carrier.position() + platform::Vec3::Up() * 0.01f);
    else
        trs->SetPosition(p->position());
    trs->SetParent(p, true);
    parent = p;
    trs->SetLocalEulerAngles({0, 0, 0});
    trs->SetLocalScale({1, 1, 1});

    // A carrier hidden in grass hides its buffs with it.
    if (!my_->materObjList.empty())
        if (platform::GameObject* first = my_->materObjList.front().Get())
            if (first->layer() != 0) SetLayerWithChildren(gameObject(), first->layer());

    // strongest_ is the strongest application since the buff was taken, in the strength it
    // actually stood for; comparing with the stored value would let a top-up (which stores
    // only the difference) pass the test again and stack past the stronger value.
    if (buffLv == 0) strongest_ = 0;
    const float strength = Strength(value_);
    // With buffLvMax 1, a first value of 10 raises the level to 1 and is added whole. A following
    // 15 finds the top level, so value becomes 5 and strongest_ 15. A 12 after that adds nothing,
    // but has still restarted the lifetime count. This assumes Strength returns the value
    // unchanged.
    if (buffLv_ == -1) {
        if (buffLv < buffLvMax) {
            value = value_;
            ++buffLv;
            if (std::fabs(strength) > std::fabs(strongest_)) strongest_ = strength;
            BuffAdd();
        } else if (std::fabs(strength) > std::fabs(strongest_)) {
            // At the top level a stronger application only tops up to the new strength.
            value = strength - strongest_;
            strongest_ = strength;
            BuffAdd();
        }
    } else {
        // An explicit level is taken as given, without a check against buffLvMax, and BuffAdd runs
        // with the whole value each time.
        value = value_;
        buffLv = buffLv_;
        if (std::fabs(strength) > std::fabs(strongest_)) strongest_ = strength;
        BuffAdd();
    }

    RestartLoop();
}

// The pending loop is cancelled first, so a re-applied buff does not tick twice per period. A
// loopTime of 0 leaves it without a loop.
void BuffBase::RestartLoop() {
    CancelInvoke(kLoop);
    if (loopTime > 0) InvokeRepeating(kLoop, loopTime, loopTime, &BuffBase::BuffRunLoop);
}

// timeCount is left alone, so unlike Init this does not extend the buff's life, although the
// current period starts over.
void BuffBase::ReSet(int buffLv_) {
    if (buffLv_ == -1) {
        if (buffLv < buffLvMax) ++buffLv;
    } else {
        buffLv = buffLv_;
    }
    BuffRset();
    RestartLoop();
}

// The lifetime is checked only on a step, after BuffLoop, so the last step still has its effect.
// With loopTime 0.5 and destroyTime 1.2 the buff ends on the third step, at 1.5 s.
void BuffBase::BuffRunLoop() {
    timeCount += loopTime;
    BuffLoop();
    if (destroyTime != 0 && timeCount >= destroyTime) DestroyByPool();
}

void BuffBase::DestroyByPool() {
    if (pooled_) return;
    pooled_ = true;
    buffLv = 0;
    if (gameObject().layer() != 0) SetLayerWithChildren(gameObject(), 0);
    BuffRemove();
    CancelInvoke();
    if (UnitBace* u = my.Get()) {
        auto it = u->BuffDic.find(gameObject().name());
        if (it != u->BuffDic.end() && (!it->buff || it->buff.Get() == this)) u->BuffDic.erase(it);
    }
    gameObject().SetActive(false);
    PoolManager::Instance().PushObj(trs ? trs : &transform());
}

// With a minimum of 1 and a speed of 4, a change of -5 would give -1, so the speed becomes 1 and
// -3 is returned. Undoing a slow must use the returned amount, as giving back 5 would leave the
// carrier faster than before.
float BuffBase::SetMoveSpeedByMin(float speed) {
    UnitBace* u = my.Get();
    if (!u) return 0;
    float now = u->MoveSpeed() + speed;
    if (now < GameManager::minMoveSpeed) {
        speed = GameManager::minMoveSpeed - u->MoveSpeed();
        if (speed == 0) return 0;
        now = GameManager::minMoveSpeed;
    }
    u->SetMoveSpeed(now);
    return speed;
}

// Clamped like SetMoveSpeedByMin, so here too the returned change is the one to undo later.
float BuffBase::SetAttackSpeedByMin(float attackSpeed) {
    UnitBace* u = my.Get();
    if (!u) return 0;
    float now = u->AttackSpeed() + attackSpeed;
    if (now < GameManager::minAttackSpeed) {
        attackSpeed = GameManager::minAttackSpeed - u->AttackSpeed();
        if (attackSpeed == 0) return 0;
        now = GameManager::minAttackSpeed;
    }
    u->SetAttackSpeed(now);
    return attackSpeed;
}

void BuffBase::DestroyAll(UnitBace& unit) {
    // The table changes as each buff leaves: go through a copy (on the stack for the few
    // buffs a unit carries; this runs at every death).
    constexpr size_t kOnStack = 16;
    platform::Ref<BuffBase> onStack[kOnStack];
    std::vector<platform::Ref<BuffBase>> onHeap;
    const size_t n = unit.BuffDic.size();
    if (n > kOnStack) onHeap.resize(n);
    platform::Ref<BuffBase>* all = n > kOnStack ? onHeap.data() : onStack;
    size_t k = 0;
    for (auto& [name, b] : unit.BuffDic) all[k++] = b;
    for (size_t i = 0; i < n; ++i)
        if (BuffBase* b = all[i].Get()) b->DestroyByPool();
    unit.BuffDic.clear();
}

BuffBase* BuffBase::Find(const UnitBace& unit, const std::string& name) {
    auto it = unit.BuffDic.find(name);
    return it == unit.BuffDic.end() ? nullptr : it->buff.Get();
}

BuffBase* BuffBase::CheckBuffToAdd(UnitBace& unit, const platform::GameObject& buffTemplate) {
    if (BuffBase* b = Find(unit, buffTemplate.name())) return b;
    platform::Node* n = PoolManager::Instance().GetObj(buffTemplate);
    BuffBase* b = n->gameObject().GetComponent<BuffBase>();
    if (!b) {
        // Not a buff template: give the object back rather than leave it in the scene.
        n->gameObject().SetActive(false);
        PoolManager::Instance().PushObj(n);
        return nullptr;
    }
    b->pooled_ = false;
    unit.BuffDic.Set(buffTemplate.name(), b);
    return b;
}

bool BuffBase::CheckBuffState(const UnitBace& unit, const platform::GameObject& buffTemplate,
                              BuffState) {
    return Find(unit, buffTemplate.name()) != nullptr;
}

void BuffBase::CheckBuffStateToRun(UnitBace& unit, const platform::GameObject& buffTemplate,
                                   BuffState state, UnitBace* attacker) {
    GetCheckBuffStateToRun(unit, buffTemplate, state, attacker);
}

bool BuffBase::GetCheckBuffStateToRun(UnitBace& unit, const platform::GameObject& buffTemplate,
                                      BuffState state, UnitBace* attacker) {
    BuffBase* b = Find(unit, buffTemplate.name());
    if (!b || b->buffState != state) return false;
    // The hook may end the buff, so b is not used after this call.
    b->BuffRun(attacker);
    return true;
}

}  // namespace game
