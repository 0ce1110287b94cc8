#pragma once
// A pooled area effect with a trigger volume: for a limited time it damages and buffs the
// enemies of its owner that enter it (slash volumes, explosions, auras, the burst of an
// area projectile), or, without an owner, only lives and shows its end effect (hit sparks,
// item sparkles).
//
// Timing: whenever the object is activated (taken from the pool) it hits for disAbleTime
// seconds and ends after destroyTime seconds (template values; disAbleTime 0 = half the
// lifetime). Init with a lifetime d != 0 makes both d, so the effect hits its whole life;
// the object keeps that timing for its later uses. loopTime > 0 re-hits everything inside
// every loopTime seconds by switching its own collider off and on.
//
// Owner: the effect hits the units of the opposing side list its owner had at Init. Hits
// and buffs are credited to the owner only while the owner is still on its side (alive on
// the field); an owner that died or went back to the pool is not credited (attacker none),
// so no unit ever turns on a pooled unit and no registry entry is touched on its behalf.
//
// The caller places and orients the object before Init.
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

class EffectsBase : public platform::Component {
public:
    platform::Ref<UnitBace> owner;
    platform::Ref<UnitBace> target;  // targeted effect: hit once at Init; the volume hits nobody
    float attack = 0;                // damage per hit; 0 or less = none
    DamageType damageType = DamageType::no;
    TemplateRef buffAdd;  // buff put on each unit hit
    float buffTime = 0;
    BuffType buffType = BuffType::plus;
    DamageRange range = DamageRange::no;
    float rangeInnerRadius = 0;  // inner exclusion radius of the cone test
    float rangeHeight = 0;       // top of the cylinder and cone tests, above the origin
    platform::Ref<platform::Collider> col;
    float loopTime = 0;  // re-hit period; 0 = each unit once
    TemplateRef h_Template;
    TemplateRef o_Template;
    /// Colliders hit in the current pass (identity only).
    std::vector<platform::Ref<platform::Collider>> executedList;
    float destroyTime = 1;  // lifetime in seconds (template data)
    float disAbleTime = 0;  // hitting time after activation (template data; 0 = half the lifetime)
    bool isAble = false;
    platform::Node* trs = nullptr;

    /// startSize and startLifetime are accepted and ignored. owner none: hits nobody.
    void Init(UnitBace* owner, float destroyTime, const platform::GameObject* h_Template,
              const platform::GameObject* o_Template, UnitBace* target, float attack,
              DamageType damageType, const platform::GameObject* buffAdd, float buffTime,
              BuffType buffType, float startSize, float startLifetime, DamageRange range,
              float loopTime, float rangeInnerRadius, float rangeHeight);
    /// The scheduled end: end effect, reset, back to the pool (inactive).
    virtual void DestroyByPool();
    /// Stops hitting; the effect stays visible.
    void DisAble();
    /// Empties the pass and makes everything inside enter again.
    void RefreshCollider();

    /// Whether the unit is alive and registered on its own side (projectiles use it too).
    static bool OnItsSide(const UnitBace* unit);

    /// The vertical shape test for a unit whose collider touches the volume.
    bool InRange(const platform::Collider& unitCollider) const;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("attack", &EffectsBase::attack)
            .Field("damageType", &EffectsBase::damageType)
            .Field("range", &EffectsBase::range)
            .Field("rangeInnerRadius", &EffectsBase::rangeInnerRadius)
            .Field("rangeHeight", &EffectsBase::rangeHeight)
            .Field("destroyTime", &EffectsBase::destroyTime)
            .Field("disAbleTime", &EffectsBase::disAbleTime);
    }

protected:
    /// Restarts the hitting window and the end as on activation.
    void StartTimers();
    void TakeEffects(platform::Collider& other);
    /// The owner while it is still on its side; none otherwise.
    UnitBace* CreditedOwner() const;

    ColliderList* enemyGroup_ = nullptr;     // the owner's opposing side at Init
    HitSource source_ = HitSource::unknown;  // the owner's skill at Init (run records)
};

}  // namespace game
