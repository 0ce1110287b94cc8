#include "game/units/BulletBase.h"

#include <algorithm>

#include "game/frame/PoolManager.h"
#include "game/units/EffectsBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT(BulletBase);

namespace {
// The same name starts and cancels the movement timer, so both calls must use this constant.
constexpr const char* kRun = "BulletRun";
constexpr const char* kWait = "DestroyWait";
// Obstacles close to the launch point do not stop a projectile (it may start inside a wall).
constexpr float kEnterGrace = 0.75f;
constexpr float kStayGrace = 1.5f;
}  // namespace

void BulletBase::Awake() {
    trs = &transform();
    // clear() keeps a vector's capacity, so later shots of the pooled object reuse these buffers.
    executedList.reserve(16);
    damageEffects.reserve(4);
}

void BulletBase::Init(UnitBace* owner_, BulletType bulletType_, float skillParameter_,
                      float attack_, float speed_, float destroyDis_, bool destroyActive_,
                      int /*lv_*/, DamageType damageType_, UnitBace* target_,
                      float damageAttenuation_, float waitTime_,
                      std::shared_ptr<GroupDamageList> groupDamageList_,
                      std::shared_ptr<BulletNodeList> bulletList_, const platform::GameObject* i_,
                      const platform::GameObject* o_, const platform::GameObject* h_,
                      BulletEvent damageEffects_, BulletDone destroyEffects_) {
    if (!owner_) return;
    GameManager* gm = GameManager::Instance();
    owner = owner_;
    source_ = HitSourceOf(owner_);
    target = target_;
    damageType = damageType_;
    skillParameter = skillParameter_;
    attack = attack_;
    speed = speed_;
    // Monsters' projectiles fly at half the given speed.
    if (gm && owner_->friendsGroup == &gm->enemyList) speed *= 0.5f;

    destroyDis = destroyDis_;
    waitTime = waitTime_;
    destroyActive = destroyActive_;
    groupDamageList = std::move(groupDamageList_);
    bulletList = std::move(bulletList_);
    bulletType = bulletType_;
    i_Template = const_cast<platform::GameObject*>(i_);
    o_Template = const_cast<platform::GameObject*>(o_);
    damageAttenuation = damageAttenuation_;
    h_Template = const_cast<platform::GameObject*>(h_);
    lv = owner_->bulletsLevel;

    trs = &transform();
    col = GetComponent<platform::Collider>();
    dis = 0;
    beDead = false;
    enemyGroup_ = owner_->enemyGroup;

    Unregister();
    if (gm && col) {
        if (owner_->friendsGroup == &gm->friendsList)
            bulletsList_ = &gm->friendsBulletsList;
        else if (owner_->friendsGroup == &gm->enemyList)
            bulletsList_ = &gm->enemyBulletsList;
        if (bulletsList_) {
            registeredCol_ = col.Get();
            bulletsList_->push_back(registeredCol_);
        }
    }

    if (damageEffects_) damageEffects.push_back(std::move(damageEffects_));
    destroyEffects = std::move(destroyEffects_);

    if (platform::GameObject* i = i_Template.Get()) {
        platform::Node* n = PoolManager::Instance().GetObj(*i);
        n->SetPosition(trs->position());
        n->SetRotation(trs->rotation());
    }

    CancelInvoke(kRun);
    InvokeRepeating(kRun, waitTime, GameManager::bulletLoopTime, &BulletBase::BulletRun);
}

void BulletBase::SetBulletEffects(BulletEvent action) {
    if (action) damageEffects.push_back(std::move(action));
}

// The distance is checked after the move, so a shot can overshoot by up to one step. At speed 10
// and 0.03 s a step is 0.3; with destroyDis 1 it flies on at 0.9 and ends at 1.2.
void BulletBase::BulletRun() {
    const float step = speed * GameManager::bulletLoopTime;
    dis += step;
    // A target that fell has gone to the pool below the field; the shot flies on straight.
    if (UnitBace* t = target.Get(); t && EffectsBase::OnItsSide(t))
        trs->LookAt(t->transform().position());
    trs->Translate(platform::Vec3::Forward() * step, platform::Space::Self);
    if (destroyDis > 0 && dis >= destroyDis) DestroyByPool(nullptr);
}

UnitBace* BulletBase::CreditedOwner() const {
    UnitBace* o = owner.Get();
    return EffectsBase::OnItsSide(o) ? o : nullptr;
}

bool BulletBase::IsEnemy(const platform::Collider& c) const { return IsOnSide(enemyGroup_, &c); }

// Enemies count from the first moment of flight; the grace distance applies only to obstacles.
void BulletBase::OnTriggerEnter(platform::Collider& other) {
    if (beDead) return;
    if (IsEnemy(other)) {
        if (bulletType == BulletType::line)
            TakeEffects(other);
        else
            DestroyByPool(&other);
    } else if (dis > kEnterGrace && other.gameObject().CompareTag("obj")) {
        DestroyByPool(nullptr);
    }
}

// Catches an obstacle whose entry was ignored. A shot touching a wall at distance 0.5 passes the
// enter test, but if it still overlaps the wall beyond 1.5 it ends here.
void BulletBase::OnTriggerStay(platform::Collider& other) {
    if (beDead) return;
    if (dis > kStayGrace && other.gameObject().CompareTag("obj")) DestroyByPool(nullptr);
}

void BulletBase::TakeEffects(platform::Collider& other) {
    for (auto& r : executedList)
        if (r.Get() == &other) return;
    executedList.emplace_back(&other);
    UnitBace* u = other.gameObject().GetComponent<UnitBace>();
    if (!u) return;
    UnitBace* credited = CreditedOwner();
    const HitSourceScope scope(source_);

    bool full = true;
    if (groupDamageList) {
        auto& g = *groupDamageList;
        if (std::find(g.begin(), g.end(), u) != g.end()) {
            full = false;
            if (damageAttenuation > 0)
                u->TakeDamage(damageAttenuation * attack, credited, DamageType::no);
        } else {
            g.emplace_back(u);
        }
    }
    if (full) {
        u->TakeDamage(attack, credited, damageType);
        // A hook may end this projectile; walk a copy of the list by index.
        for (size_t i = 0; i < damageEffects.size(); ++i) {
            BulletEvent& fn = damageEffects[i];
            if (fn) fn(u, this);
        }
    }
    if (platform::GameObject* h = h_Template.Get()) {
        platform::Node* n = PoolManager::Instance().GetObj(*h);
        n->SetPosition(other.ClosestPoint(trs->position()));
        n->SetRotation(trs->rotation());
    }
}

void BulletBase::DestroyByPool(platform::Collider* tar) {
    if (beDead) return;
    // Set before any effect or callback runs, so a hook that ends the projectile again, or a
    // further contact, returns at once.
    beDead = true;
    // Must come before DestroyWait is scheduled below, or the return to the pool would be
    // cancelled as well.
    CancelInvoke();

    if (platform::GameObject* o = o_Template.Get()) {
        platform::Node* n = PoolManager::Instance().GetObj(*o);
        n->SetPosition(trs->position());
        n->SetRotation(trs->rotation());
        // The zero lifetime and null buff make EffectsBase::Init keep the effect's own timing and
        // buff, while a non-zero attack replaces its damage. An end effect without that component
        // is only shown.
        if (bulletType == BulletType::aoe)
            if (EffectsBase* e = n->gameObject().GetComponent<EffectsBase>())
                e->Init(owner.Get(), 0, nullptr, nullptr, nullptr, attack, damageType, nullptr, 0,
                        BuffType::minus, 0, 0, DamageRange::no, 0, 0, 0);
    }
    // The solo hit has to happen before the lists are cleared, because TakeEffects runs the hooks
    // in damageEffects.
    if (tar && !tar->gameObject().CompareTag("obj") && bulletType == BulletType::solo)
        TakeEffects(*tar);
    // Called while executedList is still filled, so the callback can read what was hit.
    if (destroyEffects) destroyEffects(this);

    // Left in place, these entries would make the next shot skip the same colliders.
    executedList.clear();
    damageEffects.clear();
    if (bulletList) {
        auto& l = *bulletList;
        // Removes this node and, in the same pass, references that have become empty.
        l.erase(std::remove_if(l.begin(), l.end(),
                               [this](const platform::Ref<platform::Node>& n) {
                                   return n.Get() == trs || !n;
                               }),
                l.end());
    }
    // Done now rather than in DestroyWait, so the side's list does not hold an ended projectile
    // during the 0.1 s wait.
    Unregister();
    Invoke(kWait, 0.1f, &BulletBase::DestroyWait);
}

void BulletBase::DestroyWait() {
    if (!destroyActive) gameObject().SetActive(false);
    PoolManager::Instance().PushObj(trs);
}

// Finds the entry by pointer value without dereferencing it. Both fields are nulled afterwards, so
// calling it again does nothing, and an entry already removed elsewhere is no error.
void BulletBase::Unregister() {
    if (bulletsList_) {
        auto it = std::find(bulletsList_->begin(), bulletsList_->end(), registeredCol_);
        if (it != bulletsList_->end()) bulletsList_->erase(it);
    }
    bulletsList_ = nullptr;
    registeredCol_ = nullptr;
}

// Covers destruction without a normal end: it withdraws the projectile from the shared lists but
// plays no effect and runs no callback. After a normal end the searches simply find nothing.
void BulletBase::OnDestroy() {
    executedList.clear();
    CancelInvoke();
    if (bulletList) {
        auto& l = *bulletList;
        l.erase(std::remove_if(l.begin(), l.end(),
                               [this](const platform::Ref<platform::Node>& n) {
                                   return n.Get() == trs || !n;
                               }),
                l.end());
    }
    // The game manager may already be gone at shutdown; the list pointer is only used while
    // it lives.
    if (GameManager::Instance()) Unregister();
    bulletsList_ = nullptr;
}

}  // namespace game
