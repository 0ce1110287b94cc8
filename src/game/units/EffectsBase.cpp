#include "game/units/EffectsBase.h"

#include <algorithm>
#include <cmath>

#include "game/frame/PoolManager.h"
#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT(EffectsBase);

namespace {
constexpr const char* kDestroy = "DestroyByPool";
constexpr const char* kDisAble = "DisAble";
constexpr const char* kRefresh = "RefreshCollider";

bool Contains(const std::vector<platform::Ref<platform::Collider>>& list,
              const platform::Collider* c) {
    for (auto& r : list)
        if (r.Get() == c) return true;
    return false;
}
}  // namespace

bool EffectsBase::OnItsSide(const UnitBace* unit) {
    return unit && unit->hp > 0 && IsOnSide(unit->friendsGroup, unit->col);
}

void EffectsBase::Awake() {
    trs = &transform();
    executedList.reserve(16);
    // A template with destroyTime 2 and no disAbleTime hits for 1 second and stays visible for the
    // other.
    if (disAbleTime == 0) disAbleTime = destroyTime * 0.5f;
}

void EffectsBase::OnEnable() { StartTimers(); }

void EffectsBase::StartTimers() {
    isAble = true;
    // Init calls this after activation has already set both timers. Were the old ones kept, a 1 s
    // template given a 3 s lifetime would still end after 1 s.
    CancelInvoke(kDestroy);
    CancelInvoke(kDisAble);
    // DestroyByPool is virtual, so this member pointer reaches the override in a derived effect.
    Invoke(kDestroy, destroyTime, &EffectsBase::DestroyByPool);
    Invoke(kDisAble, disAbleTime, &EffectsBase::DisAble);
}

void EffectsBase::DisAble() { isAble = false; }

UnitBace* EffectsBase::CreditedOwner() const {
    UnitBace* o = owner.Get();
    return OnItsSide(o) ? o : nullptr;
}

void EffectsBase::Init(UnitBace* owner_, float destroyTime_, const platform::GameObject* h_,
                       const platform::GameObject* o_, UnitBace* target_, float attack_,
                       DamageType damageType_, const platform::GameObject* buffAdd_,
                       float buffTime_, BuffType buffType_, float /*startSize*/,
                       float /*startLifetime*/, DamageRange range_, float loopTime_,
                       float rangeInnerRadius_, float rangeHeight_) {
    owner = owner_;
    source_ = HitSourceOf(owner_);
    enemyGroup_ = owner_ ? owner_->enemyGroup : nullptr;
    target = target_;
    h_Template = const_cast<platform::GameObject*>(h_);
    o_Template = const_cast<platform::GameObject*>(o_);
    if (attack_ != 0) {
        attack = attack_;
        damageType = damageType_;
    }
    if (buffAdd_) {
        buffAdd = const_cast<platform::GameObject*>(buffAdd_);
        buffType = buffType_;
        buffTime = buffTime_;
    }
    range = range_;
    rangeInnerRadius = rangeInnerRadius_;
    rangeHeight = rangeHeight_;

    if (target_ && target_->col) TakeEffects(*target_->col);

    if (loopTime_ > 0) {
        loopTime = loopTime_;
        col = GetComponent<platform::Collider>();
        CancelInvoke(kRefresh);
        InvokeRepeating(kRefresh, loopTime, loopTime, &EffectsBase::RefreshCollider);
    }
    if (destroyTime_ != 0) {
        destroyTime = disAbleTime = destroyTime_;
        StartTimers();
    }
}

bool EffectsBase::InRange(const platform::Collider& unitCollider) const {
    if (range == DamageRange::no) return true;
    const platform::Vec3 origin = trs->position();
    const platform::Vec3 unitPos = unitCollider.gameObject().transform().position();
    // d: how far the unit's body reaches from its centre towards the effect.
    const float d = platform::Vec3::Distance(unitCollider.ClosestPoint(origin), unitPos);
    const float h = unitPos.y - origin.y;
    // Allows for the body's size: with d = 0.5, a unit more than 1.1 below the origin is rejected.
    if (h < -(2 * d + 0.1f)) return false;  // below the effect
    switch (range) {
        case DamageRange::hemisphere: return true;
        case DamageRange::cylinder: return h <= rangeHeight;
        case DamageRange::cone: {
            if (h > rangeHeight) return false;
            const float dx = unitPos.x - origin.x, dz = unitPos.z - origin.z;
            // Uses the body's outer reach, not its centre. With inner radius 3 and d = 0.5, a unit
            // 2.6 away counts (3.1) and one 2.4 away does not (2.9).
            return d + std::sqrt(dx * dx + dz * dz) >= rangeInnerRadius;
        }
        default: return true;
    }
}

void EffectsBase::OnTriggerEnter(platform::Collider& other) {
    if (!isAble || target || !enemyGroup_ || Contains(executedList, &other)) return;
    if (!IsOnSide(enemyGroup_, &other)) return;
    if (!InRange(other)) return;
    TakeEffects(other);
}

void EffectsBase::TakeEffects(platform::Collider& other) {
    executedList.emplace_back(&other);
    UnitBace* u = other.gameObject().GetComponent<UnitBace>();
    if (!u) return;
    UnitBace* credited = CreditedOwner();
    const HitSourceScope scope(source_);
    if (platform::GameObject* buff = buffAdd.Get())
        if (BuffBase* b = u->CheckBuffToAdd(*buff))
            b->Init(buffType, u, credited, buffTime, BuffState::start, -1, 1, 0.1f, 0, nullptr,
                    nullptr);
    if (attack > 0) u->TakeDamage(attack, credited, damageType);
    if (platform::GameObject* h = h_Template.Get()) {
        platform::Node* n = PoolManager::Instance().GetObj(*h);
        n->SetPosition(other.ClosestPoint(trs->position()));
        n->LookAt(u->transform().position());
    }
}

void EffectsBase::RefreshCollider() {
    // Emptied before the collider is toggled, otherwise the renewed contacts would be rejected as
    // already hit.
    executedList.clear();
    if (platform::Collider* c = col.Get()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
}

void EffectsBase::DestroyByPool() {
    // Runs first because o_Template is reset below.
    if (platform::GameObject* o = o_Template.Get()) {
        platform::Node* n = PoolManager::Instance().GetObj(*o);
        n->SetPosition(trs->position());
        n->SetRotation(trs->rotation());
    }
    isAble = false;
    executedList.clear();
    CancelInvoke();
    loopTime = 0;
    // Init keeps old values for zero or null arguments, so without these resets the next use could
    // inherit this one's damage or buff.
    owner.Reset();
    enemyGroup_ = nullptr;
    target.Reset();
    buffAdd.Reset();
    h_Template.Reset();
    o_Template.Reset();
    attack = 0;
    damageType = DamageType::no;
    buffTime = 0;
    buffType = BuffType::plus;
    range = DamageRange::no;
    rangeInnerRadius = 0;
    rangeHeight = 0;
    gameObject().SetActive(false);
    PoolManager::Instance().PushObj(trs);
}

}  // namespace game
