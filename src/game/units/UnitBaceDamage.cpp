// Damage, fight state and death of a unit.
#include <algorithm>
#include <string>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/RunRecord.h"
#include "game/ai/AiBase.h"
#include "game/control/Joystick.h"
#include "game/control/PlayerManager.h"
#include "game/frame/PoolManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/ui/DamageTextColors.h"
#include "game/ui/HitFeel.h"
#include "game/ui/TextDamageManager.h"
#include "game/units/UnitAnimNames.h"
#include "game/units/UnitBace.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"

namespace game {

namespace {
using namespace damage_colors;

// The player's hero, or nullptr outside a party.
UnitBace* PartyHero() {
    // Callers compare the result with this; outside a party it is nullptr, so the comparison is
    // false and the unit is handled as a non-hero.
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Hero() : nullptr;
}
}  // namespace

// With dodge 0.25 the rolls 1 to 25 succeed, a 25% chance. Dodge 0 cannot succeed because the
// lowest roll is 1, and anything from 1 upwards always does.
bool UnitBace::IsDadge() {
    const int r = platform::Random::Range(1, 101);
    return std::min(dodge, 1.0f) * 100 >= r;
}

bool UnitBace::IsCrit(UnitBace* attacker) {
    if (!attacker) return false;
    const int r = platform::Random::Range(1, 101);
    return std::min(attacker->critAttack, 1.0f) * 100 >= r;
}

void UnitBace::TakeDamage(float damage, UnitBace* attacker, DamageType type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;

    // Friendly fire (heals and self damage always apply).
    if (attacker && type != DamageType::heal && type != DamageType::self && friendsGroup &&
        IsOnSide(*friendsGroup, attacker->col))
        return;
    // Finished runs, dead units and units off the field take nothing.
    if (AdModeManager* ad = AdModeManager::Instance())
        if (ad->QuestStatus() == QuestStatus::clear || ad->QuestStatus() == QuestStatus::over)
            return;
    if (hp <= 0) return;
    if (!IsOnSide(gm->enemyList, col) && !IsOnSide(gm->friendsList, col)) return;

    // A hook may strike this unit itself (sparkles bursting from inside the attack hook);
    // when that took it to death, this blow is over.
    const unsigned deathsBefore = deaths_;
    bool dodged = false;
    bool crit = false;
    if (type == DamageType::attack) {
        dodged = IsDadge();
        if (!dodged) {
            const float a = GameManager::armorPara * armor;
            damage -= damage * a / (a + 1);
            // Without an attacker there is nobody to roll a critical hit for.
            if (attacker && IsCrit(attacker)) {
                crit = true;
                damage *= attacker->critDamage;
            }
        }
        attackEffects(this, target.Get());
    } else if (type == DamageType::skill) {
        skillEffects(this, target.Get());
    }
    if (deaths_ != deathsBefore) return;

    // The reduction is read before the hooks run: a hook that raises it counts from the next hit.
    if (type != DamageType::self && type != DamageType::heal) {
        const float reduction = damageReduction;
        damageEffects(this, target.Get());
        if (deaths_ != deathsBefore) return;
        InFighting(attacker, type);
        damage = reduction >= 1 ? 0.0f : std::max(damage - damage * reduction, 1.0f);
    }

    const int n = static_cast<int>(damage);  // truncation towards zero
    // The number's text is made on the stack, in the language's own patterns.
    platform::TextBuf text;
    platform::TextBuf number;
    platform::NumberText::Int(number, n);
    platform::ColorRGBA color = kOtherColor;
    int size = 100;
    if (dodged) {
        text.append(platform::Lang::Text("damage.miss"));
        color = kMissColor;
    } else if (type == DamageType::heal) {
        hp += n;
        text.Format("damage.heal", {number});
        color = kHealColor;
    } else {
        hp -= n;
        if (crit) {
            text.Format("damage.crit", {number});
            size = static_cast<int>(attacker->critDamage * 100);
        } else {
            text.Format("damage.hit", {number});
        }
        if (crit || PartyHero() == this)
            color = kCritColor;
        else if (type == DamageType::skill)
            color = kSkillColor;
        else if (type == DamageType::attack)
            color = kAttackColor;
    }
    if (!dodged && type != DamageType::heal && n > 0)
        if (HitFeel* feel = HitFeel::Instance()) feel->OnHit(*this, attacker, n, crit);
    if (n != 0 && !(isInsideGrass && IsOnSide(gm->enemyList, col)))
        if (TextDamageManager* tm = TextDamageManager::Instance())
            tm->NewText(text.view(), &transform(), color, size);

    if (n > 0 && !dodged && type != DamageType::heal)
        if (AdModeManager* ad = AdModeManager::Instance(); ad && ad->record.active)
            ad->record.Hit(*this, attacker, PartyHero(), IsOnSide(gm->enemyList, col), type, n);

    if (hp <= 0) {
        ToDeath();
        if (hp <= 0 && PartyHero() == this)
            if (AdModeManager* ad = AdModeManager::Instance())
                ad->record.HeroFelled(attacker, type);
        return;
    }
    if (hp > hpMax) hp = hpMax;

    if (type == DamageType::attack || type == DamageType::skill) {
        SetMaterialColor(GameManager::ColorNorHit, false);
        Invoke("ResetMaterial", 0.3f, &UnitBace::ResetMaterial);
        if (PartyHero() != this && damage > ReceivedHighestDamage)
            SetTargetWithDamage(damage, attacker);
    }
}

void UnitBace::InFighting(UnitBace* attacker, DamageType type) {
    if (type != DamageType::poison && attacker) attacker->fightTimer = 5;
    fightTimer = 5;
}

// Only a blow stronger than the recorded one gets here, so after a hit of 50 a hit of 30 does not
// switch the target. An attacker at warningDistance or beyond changes neither the target nor the
// record.
void UnitBace::SetTargetWithDamage(float damage, UnitBace* attacker) {
    if (!attacker) return;
    if (platform::Vec3::Distance(transform().position(), attacker->transform().position()) <
        warningDistance) {
        target = attacker;
        ReceivedHighestDamage = damage;
    }
}

void UnitBace::ToDeath() {
    ++deaths_;
    if (deathEffects) {
        // The hook starts with the unit at 1 HP. If it leaves HP above 0 the unit survives, since
        // the test further down then fails.
        hp = 1;
        deathEffects(this, target.Get());
    }
    if (LobbyManager::Instance()) {
        hp = 1;
        return;
    }
    if (hp <= 0) {
        // A flash from an earlier hit may still have its reset pending, which would wipe the death
        // colour.
        CancelInvoke("ResetMaterial");
        SetMaterialColor(GameManager::ColorIsDie, false);
        DeathExit();
        PlayAnime(anim_names::kDie, true, true);
    }
}

void UnitBace::DeathExit() {
    CancelInvoke();
    // This has to come before RemoveNpcList: SetInGrassLayer finds the unit's side through the
    // side lists and does nothing for a unit on neither.
    if (isInsideGrass) ViewInGrass();
    if (AiBase* a = ai.Get())
        if (a->my == this) a->ExitAi();
    if (platform::Node* s = shadow.Get()) {
        PoolManager::Instance().PushObj(s);
        s->gameObject().SetLayer(0);
        // The reference is dropped because the pooled shadow may be handed to another unit.
        shadow.Reset();
    }
    GameManager* gm = GameManager::Instance();
    if (gm && friendsGroup) gm->RemoveNpcList(*friendsGroup, col, this);
}

void UnitBace::DeathAnimeSet() {
    SetMoveSpeedBool(false);
    // The dead hero's movement stick goes away with it.
    if (PartyHero() == this)
        if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(false);
}

bool UnitBace::IsDying() const { return hp <= 0 || (anim && anim->GetBool(anim_names::kDie)); }

// A dieEffects hook takes over completely: neither GameSet nor DestroyByPool runs unless the hook
// sees to it.
void UnitBace::Die() {
    if (dieEffects) {
        dieEffects(this, target.Get());
        return;
    }
    GameSet();
    DestroyByPool();
}

}  // namespace game
