#pragma once
// Every projectile: a pooled object with a trigger volume that moves itself in fixed
// 0.03 s steps (optionally homing on a target), hits the enemies of its owner by contact
// and ends once: at its distance, at an obstacle (tag "obj") or at its first enemy.
//
// Hit rules: solo ends at the first enemy and hits it; aoe ends there without a direct
// hit and turns its end effect into an area effect; line hits every enemy it passes once
// and ends only at an obstacle or its distance. Obstacles are ignored during the first
// 0.75 (entering) or 1.5 (staying) units of flight, so a shot from next to a wall leaves.
//
// Volleys share groupDamageList: a unit already hit by the volley takes only
// damageAttenuation x attack (type no, no hook), or nothing when the factor is 0.
//
// Owner: the projectile hits the opposing side list its owner had at Init and registers in
// its own side's bullet list. Hits are credited to the owner only while the owner is still
// on its side; a projectile whose owner died or went back to the pool flies on and hits
// without credit (attacker none), and its registration is undone in the list it was made in.
#include <functional>
#include <memory>
#include <vector>

#include "game/adventure/RunRecord.h"
#include "game/frame/GameConfRecords.h"
#include "game/frame/GameEnums.h"
#include "game/frame/GameManager.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class GameObject;
class Node;
}  // namespace platform

namespace game {

class UnitBace;
class BulletBase;

/// Run after each full hit with (struck unit, projectile); multicast.
using BulletEvent = std::function<void(UnitBace* unit, BulletBase* bullet)>;
/// Run when the projectile ends.
using BulletDone = std::function<void(BulletBase* bullet)>;
/// Units already hit by a volley, shared by its projectiles.
using GroupDamageList = std::vector<platform::Ref<UnitBace>>;
/// Nodes of a volley's live projectiles, for the kit that fired them.
using BulletNodeList = std::vector<platform::Ref<platform::Node>>;

class BulletBase : public platform::Component {
public:
    platform::Ref<UnitBace> owner;
    platform::Ref<UnitBace> target;  // homing target; none = straight
    float skillParameter = 0;
    float attack = 0;
    DamageType damageType = DamageType::no;
    float speed = 0;       // distance per second (halved for the enemy side)
    float destroyDis = 0;  // travel distance after which it ends; 0 = unlimited
    bool destroyActive = false;
    float waitTime = 0;  // delay before it starts moving
    int lv = 0;          // the owner's bulletsLevel
    BulletType bulletType = BulletType::solo;
    float damageAttenuation = 0;
    std::shared_ptr<GroupDamageList> groupDamageList;
    std::shared_ptr<BulletNodeList> bulletList;
    TemplateRef i_Template;
    TemplateRef o_Template;
    TemplateRef h_Template;
    float dis = 0;
    platform::Node* trs = nullptr;
    std::vector<BulletEvent> damageEffects;
    BulletDone destroyEffects;

    /// lv_ is ignored: lv is taken from the owner. The caller has placed and oriented the
    /// projectile. Needs an owner; without one nothing happens.
    void Init(UnitBace* owner, BulletType bulletType, float skillParameter, float attack,
              float speed, float destroyDis, bool destroyActive, int lv_, DamageType damageType,
              UnitBace* target, float damageAttenuation, float waitTime,
              std::shared_ptr<GroupDamageList> groupDamageList,
              std::shared_ptr<BulletNodeList> bulletList, const platform::GameObject* i_Template,
              const platform::GameObject* o_Template, const platform::GameObject* h_Template,
              BulletEvent damageEffects, BulletDone destroyEffects);
    /// Adds another hook run after each full hit.
    void SetBulletEffects(BulletEvent action);
    /// Ends the projectile once; tar is the enemy collider that ended it, or none.
    void DestroyByPool(platform::Collider* tar);
    /// One movement step (scheduled as "BulletRun" every bulletLoopTime).
    virtual void BulletRun();
    void DestroyWait();

    bool beDeadNow() const { return beDead; }
    const std::vector<platform::Ref<platform::Collider>>& ExecutedList() const {
        return executedList;
    }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("speed", &BulletBase::speed)
            .Field("destroyDis", &BulletBase::destroyDis)
            .Field("destroyActive", &BulletBase::destroyActive)
            .Field("bulletType", &BulletBase::bulletType);
    }

private:
    void TakeEffects(platform::Collider& other);
    void Unregister();
    UnitBace* CreditedOwner() const;
    bool IsEnemy(const platform::Collider& c) const;

    std::vector<platform::Ref<platform::Collider>> executedList;
    platform::Ref<platform::Collider> col;
    bool beDead = false;
    ColliderList* enemyGroup_ = nullptr;           // the owner's opposing side at Init
    HitSource source_ = HitSource::unknown;        // the owner's skill at Init (run records)
    ColliderList* bulletsList_ = nullptr;          // where col is registered
    platform::Collider* registeredCol_ = nullptr;  // the entry made there (identity only)
};

}  // namespace game
