// Unit model and lifecycle: creation, Init, the repeating property and regeneration calls,
// speeds and gaits, sides, highlight colours, the return to the pool and the end-of-life
// check. Skills are in UnitBaceSkills.cpp, damage and death in UnitBaceDamage.cpp, grass in
// UnitBaceGrass.cpp.
#include "game/units/UnitBace.h"

#include <algorithm>

#include "game/adventure/AdModeManager.h"
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameLayers.h"
#include "game/frame/PoolManager.h"
#include "game/units/BuffBase.h"
#include "game/units/SkillMoveBase.h"
#include "game/units/UnitAnimNames.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

RR_REGISTER_COMPONENT(UnitBace);

namespace {
// The clips' timed events call these by name.
[[maybe_unused]] const bool kEventsRegistered = [] {
    // These names must match the function text of the clips' events; "Touch" is also the name
    // CheckSkillEventTexts looks for.
    platform::AnimationEvents::Register<UnitBace>("Spell", &UnitBace::Spell);
    platform::AnimationEvents::Register<UnitBace>("Touch", &UnitBace::Touch);
    platform::AnimationEvents::Register<UnitBace>("Die", &UnitBace::Die);
    return true;
}();

// Null when the reference yields no object or the object has no ModelRenderer; callers test for it
// and skip that part.
platform::ModelRenderer* RendererOf(const platform::Ref<platform::GameObject>& o) {
    platform::GameObject* g = o.Get();
    return g ? g->GetComponent<platform::ModelRenderer>() : nullptr;
}

// The player's hero, or nullptr outside a party.
UnitBace* PartyHero() {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Hero() : nullptr;
}
}  // namespace

UnitBace::UnitBace() = default;
UnitBace::~UnitBace() = default;

// Without a collider the answer is false for either list, since membership is looked up by col.
bool UnitBace::OnSide(const ColliderList& list) const {
    return col && std::find(list.begin(), list.end(), col) != list.end();
}

void UnitBace::Awake() {
    // Buffs ride on the unit as its children: room for them now, not in the fight's steps.
    transform().ReserveChildren(BuffTable::kReserved);
    // The normal look, once per object: the pool reuses the object, Init does not recapture.
    materialList.clear();
    materialList.reserve(materObjList.size());
    for (auto& o : materObjList) {
        platform::ModelRenderer* r = RendererOf(o);
        materialList.push_back(r ? r->sharedMaterial : platform::Material{});
    }
}

// Prepares the unit for a life: finds its components, computes stats from level, restarts the
// repeating calls, then installs the skills. It can run again on the same object, so stats are
// assigned afresh and timers are cancelled before they are started.
void UnitBace::Init() {
    GameManager* gm = GameManager::Instance();
    using namespace anim_names;

    // The unit's own parts; the capsule is the trigger volume effects and grass test.
    trs = &transform();
    obj = &gameObject();
    col = obj->GetComponent<platform::Collider>();
    capsuleCol = obj->GetComponent<platform::CapsuleCollider>();
    nav = obj->GetComponent<platform::NavMeshAgent>();
    anim = obj->GetComponent<platform::Animator>();
    if (capsuleCol) capsuleCol->isTrigger = true;
    aniOverr = anim ? anim->overrides() : nullptr;

    // Filled only when still unset, so a sound assigned beforehand is kept.
    if (!weaponAudio && gm && gm->GameConf()) weaponAudio = gm->GameConf()->sounds.DamageHit;

    obj->SetLayer(kUnitLayer);
    obj->SetTag(kUnitTag);

    // The AI, dash mover and rigidbody are looked up first and added only when missing, so a
    // repeated Init does not stack components.
    if (!ai) {
        ai = obj->GetComponent<AiBase>();
        if (!ai) ai = obj->AddComponent<AiBase>();
    }
    if (!skillMov) {
        skillMov = obj->GetComponent<SkillMoveBase>();
        if (!skillMov) skillMov = obj->AddComponent<SkillMoveBase>();
    }
    if (!rig) {
        rig = obj->GetComponent<platform::Rigidbody>();
        if (!rig) rig = obj->AddComponent<platform::Rigidbody>();
    }
    rig->useGravity = false;
    // Kinematic, so forces and collisions do not push the unit; it moves by its transform instead.
    rig->isKinematic = true;

    // Stats by level, integer arithmetic for the integer stats.
    hpMax = hpIn + hpLv * lv;
    // The per-level part counts from level 1: mpIn 100 and mpLv 20 give 120 at level 1 and 160 at
    // level 3.
    mpMax = mpIn + mpLv * lv;
    attackDistance = attackDistanceIn + attackDistanceLv * lv;
    attack = attackIn + attackLv * lv;
    attackPower = attackPowerIn + attackPowerLv * lv;
    bulletsLevel = bulletsLevelIn;
    rotateSpeed = rotateSpeedIn;
    SetAttackSpeed(1);
    restoreHp = restoreHpIn + restoreHpLv * lv;
    restoreMp = restoreMpIn + restoreMpLv * lv;
    dodge = 0;
    critDamage = critDamageIn;
    armor = armorIn + armorLv * lv;
    critAttack = critAttackIn + critAttackLv * lv;
    move = moveIn;
    SetMoveSpeed(1);

    ReceivedHighestDamage = 0;
    warningDefault = warningDistance = 10;
    // Filled after both maxima are known, so the unit starts at full health and mana for its
    // level.
    hp = hpMax;
    mp = mpMax;
    attackMissDistance = attackDistance + attackMissDistanceIn;

    // The player's own hero is a little luckier and quicker.
    if (PartyHero() == this) {
        // Added to values assigned afresh above, so running Init again does not pile the bonus up.
        critAttack += 0.1f;
        dodge += 0.1f;
        move += 100;
    }

    // Cancelling first keeps a repeated Init from leaving two loops running, which would count the
    // fight timer down twice as fast.
    CancelInvoke("PropertyCheck");
    InvokeRepeating("PropertyCheck", 0.0f, 1.0f, &UnitBace::PropertyCheck);
    CancelInvoke("RestoreLoop");
    InvokeRepeating("RestoreLoop", 3.0f, 3.0f, &UnitBace::RestoreLoop);

    if (anim) {
        anim->SetBool(kDie, false);
        anim->Play(kIdle);
    }

    // Comes after the stats and before the inIt hooks, so a hook that changes a stat is not
    // overwritten by the assignments above.
    InitSkill(skills);

    CancelInvoke("SkillTimer");
    InvokeRepeating("SkillTimer", GameManager::invokeLoopTime, GameManager::invokeLoopTime,
                    &UnitBace::SkillTimer);

    // Install hooks in slot order attack, skill, ultimate, passive, item.
    for (Skill* s :
         {&skills.attack, &skills.skill, &skills.ultimate, &skills.passive, &skills.item})
        if (s->inIt) s->inIt(this, *s);
}

void UnitBace::PropertyCheck() {
    // Each call takes off one second, so a timer of 3 runs out on the third call. The outer test
    // makes the leaving-fight work run once, not on every later call.
    if (fightTimer > 0) {
        fightTimer -= 1;
        if (fightTimer <= 0) {
            fightTimer = 0;
            ReceivedHighestDamage = 0;
            warningDistance = warningDefault;
            outFightEffects(this, target.Get());
        }
    }
    // Runs on every call, in or out of a fight.
    CheckGrassStates();
}

void UnitBace::RestoreLoop() {
    // A dead unit gets no regeneration, so this loop cannot bring it back.
    if (hp <= 0) return;
    // Healing goes through TakeDamage with the unit as its own source. It is the full restoreHp
    // out of a fight and 30% during one: 10 becomes 3.
    if (hp < hpMax && restoreHp > 0)
        TakeDamage(fightTimer <= 0 ? static_cast<float>(restoreHp) : restoreHp * 0.3f, this,
                   DamageType::heal);
    // hp is read again because the TakeDamage call above may have changed it.
    if (hp > 0 && mp < mpMax && restoreMp > 0) {
        // A negative pool is lifted to zero first, so the gain counts from zero. The gain is
        // truncated: restoreMp 5 adds 1.
        if (mp < 0) mp = 0;
        mp += static_cast<int>(restoreMp * 0.3f);
        if (mp > mpMax) mp = mpMax;
    }
}

void UnitBace::SetMoveSpeed(float value) {
    using namespace anim_names;
    moveSpeed = value;
    if (!anim) return;
    anim->SetFloat(kMoveSpeed, value);
    // Picks the gait again only if the unit is already moving and no skill is running, or the
    // running one is being held. A standing unit just stores the speed.
    if ((anim->GetBool(kRun) || anim->GetBool(kWalk) || anim->GetBool(kDash)) &&
        (!runningSkill || runningSkill->isKeeping))
        SetMoveSpeedBool(true);
}

void UnitBace::SetAttackSpeed(float value) {
    attackSpeed = value;
    // A held attack keeps its current animator speed; the new value is already stored in
    // attackSpeed.
    if (skills.attack.spell == SpellType::keep && skills.attack.isKeeping) return;
    if (anim) anim->SetFloat(anim_names::kAttackSpeed, value);
}

// True selects one gait from the animator's own moveSpeed parameter, so SetMoveSpeed writes that
// parameter before calling here; false clears all three gaits.
void UnitBace::SetMoveSpeedBool(bool isTrue) {
    using namespace anim_names;
    if (!anim) return;
    if (!isTrue) {
        anim->SetBool(kRun, false);
        anim->SetBool(kDash, false);
        anim->SetBool(kWalk, false);
        return;
    }
    // Thresholds in single precision: exactly 0.65 and 1.5 are "run".
    const float s = anim->GetFloat(kMoveSpeed);
    // A speed of 0.5 walks, 1 runs and 2 dashes.
    const std::string* gait = s < 0.65f ? &kWalk : (s > 1.5f ? &kDash : &kRun);
    // Acts only on a change of gait, so repeated calls do not restart the clip. While a skill is
    // held just the flag changes, leaving the held animation playing.
    if (!anim->GetBool(*gait)) {
        anim->SetBool(*gait, true);
        if (!isSkilling || (runningSkill && !runningSkill->isKeeping)) anim->Play(*gait);
    }
    for (const std::string* other : {&kWalk, &kRun, &kDash})
        if (other != gait && anim->GetBool(*other)) anim->SetBool(*other, false);
}

// Groups are recognised by address against the manager's two lists. Null takes the unit off its
// current list but keeps the side pointers.
void UnitBace::SetGroup(ColliderList* group) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!group) {
        if (friendsGroup) gm->RemoveNpcList(*friendsGroup, col, this);
    } else {
        if (group == &gm->friendsList) {
            friendsGroup = &gm->friendsList;
            enemyGroup = &gm->enemyList;
            friendsBullets = &gm->friendsBulletsList;
            enemyBullets = &gm->enemyBulletsList;
            platform::GameObject* prefab =
                gm->GameConf() ? gm->GameConf()->NpcShadow.Get() : nullptr;
            // Friends get one shadow; the test keeps a repeated call from taking a second from the
            // pool.
            if (!shadow && prefab) {
                platform::Node* s = PoolManager::Instance().GetObj(*prefab);
                if (!materObjList.empty() && materObjList[0])
                    s->gameObject().SetLayer(materObjList[0]->layer());
                s->SetPosition(transform().position());
                s->SetParent(&transform(), true);
                shadow = s;
            }
        } else if (group == &gm->enemyList) {
            friendsGroup = &gm->enemyList;
            enemyGroup = &gm->friendsList;
            friendsBullets = &gm->enemyBulletsList;
            enemyBullets = &gm->friendsBulletsList;
            if (platform::Node* s = shadow.Get()) {
                // The reference is cleared along with the return, so the unit no longer holds a
                // node the pool may hand out, and can take a new one if it changes sides again.
                PoolManager::Instance().PushObj(s);
                shadow.Reset();
            }
        }
        // The side pointers are already switched here, so a unit changing sides joins the new list
        // and leaves the old one. The OnSide tests prevent a duplicate entry when the side is
        // unchanged.
        if (friendsGroup && !OnSide(*friendsGroup)) gm->AddNpcList(*friendsGroup, col, this);
        if (enemyGroup && OnSide(*enemyGroup)) gm->RemoveNpcList(*enemyGroup, col, this);
    }
    // Chosen last, after the lists and side pointers are up to date.
    if (PlayerManager* pm = PlayerManager::Instance()) target = pm->SetTargetForUnit(this);
}

// Tints the rim of each part. With changgeNow the tint also becomes the look ResetMaterial goes
// back to; without it the tint lasts until the next reset.
void UnitBace::SetMaterialColor(platform::ColorRGBA color, bool changgeNow) {
    if (!(color == GameManager::ColorInGrass) && isInsideGrass) ViewInGrass();
    if (changgeNow) materialListNow.clear();
    for (size_t i = 0; i < materObjList.size(); ++i) {
        if (platform::ModelRenderer* r = RendererOf(materObjList[i])) {
            r->SetColor("_FlatRimColor", color);
            r->SetFloat("_FlatRimSize", 1);
        }
        if (changgeNow) {
            // Copied from the look captured in Awake, not from the renderer, so a passing flash is
            // not recorded. An entry is added even for a part without a renderer, to keep the
            // indexes aligned.
            platform::Material copy =
                i < materialList.size() ? materialList[i] : platform::Material{};
            copy.SetColor("_FlatRimColor", color);
            copy.SetFloat("_FlatRimSize", 1);
            materialListNow.push_back(copy);
        }
    }
}

void UnitBace::SetMaterialOutLine(platform::ColorRGBA color, bool changgeNow) {
    if (!(color == GameManager::ColorInGrass) && isInsideGrass) ViewInGrass();
    // The recorded look is rebuilt from the Awake materials, so an outline recorded here replaces
    // a rim colour recorded earlier instead of joining it.
    if (changgeNow) materialListNow.clear();
    for (size_t i = 0; i < materObjList.size(); ++i) {
        if (platform::ModelRenderer* r = RendererOf(materObjList[i])) {
            r->SetColor("_OutlineColor", color);
            r->SetFloat("_OutlineWidth", 20);
        }
        if (changgeNow) {
            platform::Material copy =
                i < materialList.size() ? materialList[i] : platform::Material{};
            copy.SetColor("_OutlineColor", color);
            copy.SetFloat("_OutlineWidth", 20);
            materialListNow.push_back(copy);
        }
    }
}

// Goes back to the recorded look if there is one, otherwise to the look captured in Awake.
void UnitBace::ResetMaterial() {
    for (size_t i = 0; i < materObjList.size(); ++i) {
        platform::ModelRenderer* r = RendererOf(materObjList[i]);
        if (!r) continue;
        // Written into the renderer's own instance rather than dropping it, so a flash every
        // hit does not make a new instance every hit.
        if (!materialListNow.empty() && i < materialListNow.size())
            r->material() = materialListNow[i];
        else if (i < materialList.size())
            r->material() = materialList[i];
    }
}

// Only forgets the recorded look; the renderers change at the next ResetMaterial.
void UnitBace::ResetMaterialListNow() { materialListNow.clear(); }

void UnitBace::DestroyByPool() {
    for (Skill* s : {&skills.attack, &skills.skill, &skills.ultimate, &skills.passive})
        if (s->desIt) s->desIt(this, *s);
    // Buffs end with the life they were put on: left running they would tick on the pooled
    // object and, when it comes back, take their totals from its next life's stats.
    BuffBase::DestroyAll(*this);
    if (anim) {
        anim->SetBool(anim_names::kDie, false);
        anim->Play(anim_names::kIdle);
    }
    ResetMaterial();
    // Comes last, because from here on the pool may hand the object out for another life.
    PoolManager::Instance().PushObj(&transform());
}

void UnitBace::OnDestroy() {
    GameManager* gm = GameManager::Instance();
    // friendsGroup may outlive the manager that owned the list, so its address is compared before
    // OnSide reads through it.
    if (!gm || !friendsGroup) return;
    // Only touch lists that belong to the live manager.
    if ((friendsGroup == &gm->friendsList || friendsGroup == &gm->enemyList) &&
        OnSide(*friendsGroup))
        gm->RemoveNpcList(*friendsGroup, col, this);
}

void UnitBace::GameSet() {
    AdModeManager* ad = AdModeManager::Instance();
    UnitBace* hero = PartyHero();
    // With no hero, or when this unit is the hero, the game is over and the enemy count is not
    // looked at.
    if (!hero || hero == this) {
        if (ad) ad->GameOver(false);
        return;
    }
    GameManager* gm = GameManager::Instance();
    // The unit must already be off enemyList when this runs: while it is still listed the list is
    // not empty and the quest does not advance.
    if (gm && friendsGroup == &gm->enemyList && gm->enemyList.empty() && ad &&
        ad->QuestStatus() == QuestStatus::battle)
        ad->Next();
}

}  // namespace game
