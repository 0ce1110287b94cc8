#pragma once
// The base of every fighting unit (heroes, companions, monsters): stats and their growth by
// level, the five skill slots, hit points and mana with regeneration, side membership,
// buffs, reaction hooks, highlight colours and the animator link.
//
// Lifecycle: the pool makes the object (Awake captures the normal look), Init resets stats,
// timers and the skill kit every time the unit is taken from the pool, SetGroup puts it on a
// side. Damage goes through TakeDamage; at 0 HP the unit leaves its side, plays "death" and
// the clip's timed Die event returns it to the pool (DestroyByPool). fightTimer,
// damageReduction, target and owner survive Init.
//
// Repeating calls started by Init: PropertyCheck every 1 s, RestoreLoop every 3 s,
// SkillTimer every GameManager::invokeLoopTime (0.1 s). DeathExit cancels them all.
//
// Animation contract of a unit's controller: states "idle", "death", "walk", "run", "dash",
// "passive", "attack", "attack1", "attack2", "skill", "ultimate", "item"; bools "die",
// "walk", "run", "dash" and slot + "Loop"/"Keep" where used; floats "moveSpeed",
// "attackSpeed", "skillSpeed", "ultimateSpeed", "itemSpeed"; triggers named like the states
// PlayAnime re-triggers; a layer "Run Layer". Timed events: Spell(arg), Touch(arg), Die().
//
// Hooks (UnitEvent) receive (this unit, its current target) at the moment of the call.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/GameEnums.h"
#include "game/frame/GameManager.h"
#include "game/units/BuffTable.h"
#include "game/units/SkillUnit.h"
#include "game/units/UnitEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec3.h"

namespace platform {
class Animator;
class AnimatorOverrideController;
class AudioClip;
class CapsuleCollider;
class Collider;
class GameObject;
class NavMeshAgent;
class Node;
class Rigidbody;
}  // namespace platform

namespace game {

class AiBase;
class PoolWarmUp;
class BuffBase;
class SkillMoveBase;

class UnitBace : public platform::Component {
public:
    UnitBace();
    ~UnitBace() override;

    // ---- identity and growth (template data) ----
    UnitName unitName = UnitName::RookieNight;
    int expIn = 10;
    int expLv = 2;
    int expUpIn = 200;
    int expUpLv = 40;
    int hpIn = 200;
    int hpLv = 60;
    int attackIn = 30;
    int attackLv = 9;
    int mpIn = 200;
    int attackPowerIn = 0;
    float attackDistanceIn = 1.5f;
    float attackMissDistanceIn = 0.5f;
    int bulletsLevelIn = 1;
    float rotateSpeedIn = 1;
    float critAttackIn = 0;
    float critDamageIn = 1.5f;
    int armorIn = 5;
    int restoreHpIn = 5;
    int restoreMpIn = 5;
    int moveIn = 300;
    int mpLv = 0;
    int attackPowerLv = 0;
    float attackDistanceLv = 0;
    float critAttackLv = 0;
    int armorLv = 0;
    int restoreHpLv = 0;
    int restoreMpLv = 0;
    bool canChangeAnim = false;

    // ---- presentation ----
    std::vector<platform::Material>
        materialList;  // shared (normal) look of each visible part, captured once
    std::vector<platform::Material>
        materialListNow;  // lasting copies used by ResetMaterial when set
    std::vector<platform::Ref<platform::GameObject>> materObjList;  // visible parts (renderers)
    const platform::AudioClip* weaponAudio = nullptr;
    platform::Ref<platform::Node> bulletPosLeft;
    platform::Ref<platform::Node> bulletPosRight;
    platform::Ref<platform::Node> bulletPosMiddle;
    platform::Ref<platform::Node> beHitPos;

    // ---- skills ----
    SkillUnit skills;
    bool isSkilling = false;
    Skill* runningSkill = nullptr;  // points into this unit's own records, or none
    bool isKeepingSkill = false;

    // ---- current stats ----
    int hpMax = 0;
    int hp = 0;
    int mpMax = 0;
    int mp = 0;
    int attack = 0;
    int attackPower = 0;
    float attackDistance = 0;
    float attackMissDistance = 0;
    int bulletsLevel = 0;
    float rotateSpeed = 0;
    float attackSpeed = 1;
    float critAttack = 0;
    float critDamage = 0;
    int armor = 0;
    float dodge = 0;
    int restoreHp = 0;
    int restoreMp = 0;
    int move = 0;
    int warningDefault = 0;
    int warningDistance = 0;

    // ---- relations and components (set by code) ----
    platform::Ref<UnitBace> target;
    platform::Ref<UnitBace> owner;
    platform::Node* trs = nullptr;
    platform::GameObject* obj = nullptr;
    platform::Ref<SkillMoveBase> skillMov;
    platform::Collider* col = nullptr;
    platform::CapsuleCollider* capsuleCol = nullptr;
    platform::NavMeshAgent* nav = nullptr;
    platform::Ref<AiBase> ai;
    platform::Rigidbody* rig = nullptr;
    platform::Animator* anim = nullptr;
    std::shared_ptr<const platform::AnimatorOverrideController> aniOverr;
    std::shared_ptr<platform::AnimatorOverrideController> aniOverrBeforeChang;
    BuffTable BuffDic;                     // by buff template name
    ColliderList* friendsGroup = nullptr;  // the game manager's list of the own side
    ColliderList* enemyGroup = nullptr;    // ... of the opposing side
    ColliderList* friendsBullets = nullptr;
    ColliderList* enemyBullets = nullptr;

    // ---- level and combat state ----
    int lv = 0;
    float damageReduction = 0;  // fraction of incoming damage removed
    float fightTimer = 0;       // seconds left in fight state; 0 = out of fight
    UnitEvent damageEffects;    // hits of type no, attack, skill, poison
    UnitEvent attackEffects;    // attack hits, dodged ones included
    UnitEvent skillEffects;     // skill hits
    UnitEvent deathEffects;     // HP reached 0 (HP is set to 1 first)
    UnitEvent dieEffects;       // death animation ended, replaces the normal removal
    UnitEvent outFightEffects;  // fight timer ran out
    bool isRotate = false;
    platform::Ref<platform::Node> GrassOfEnter;
    bool isInsideGrass = false;

    // ---- virtual operations ----
    /// Builds the skill kit; kits call this base version first.
    virtual void InitSkill(SkillUnit& skills);
    /// Every change of HP. attacker may be none (then no friendly-fire test, no critical
    /// hit, no attacker fight state and no retargeting).
    virtual void TakeDamage(float damage, UnitBace* attacker, DamageType type);
    /// What `copies` of this kind on the field at once take from the pool by themselves
    /// (coins, explosions, summons), asked of the kind's template before a fight. Kinds that
    /// only use the catalog's bullets and effects ask for nothing.
    virtual void PoolNeeds(PoolWarmUp& warm, int copies) const {}

    // ---- lifecycle (unit model) ----
    void Init();
    void PropertyCheck();
    void RestoreLoop();
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value);
    float AttackSpeed() const { return attackSpeed; }
    void SetAttackSpeed(float value);
    void SetMoveSpeedBool(bool isTrue);
    /// group: &GameManager::friendsList, &GameManager::enemyList, or nullptr (leave the side).
    void SetGroup(ColliderList* group);
    void SetMaterialColor(platform::ColorRGBA color, bool changgeNow);
    void SetMaterialOutLine(platform::ColorRGBA color, bool changgeNow);
    void ResetMaterial();
    void ResetMaterialListNow();
    /// Runs the removal hooks (attack, skill, ultimate, passive), ends every buff, puts the
    /// animator back to "idle" and the normal look, and returns the unit to the pool (still
    /// active).
    void DestroyByPool();
    /// End-of-life check: the hero's death (or any death without a hero) loses the run; the
    /// last monster of a fight in progress clears the room. Skipped without a progression
    /// manager.
    void GameSet();

    // ---- skills ----
    /// Starts a cast: plays the slot's state (or the combo's "attack1"/"attack2"), ends and
    /// discounts any running skill, records skill as running and turns to the target.
    /// skill must be one of this unit's own records (slots or lists): it is kept by address.
    void Spelld(Skill& skill);
    /// Ends a cast: cooldown = coolTime + coolTimePlus (seconds), held effect and Keep/Loop
    /// bools cleared, the slot's speed parameter restored.
    void Cold(Skill& skill, float coolTimePlus);
    /// Timed events of skill clips (texts: see SkillEventArgs.h). No running skill: nothing.
    void Spell(const std::string& args);
    void Touch(const std::string& args);
    /// Plays or re-triggers animName (gaits go through SetMoveSpeedBool). Anything but
    /// switching a bool off interrupts the running skill, cutting its remaining cooldown to a
    /// tenth, unless that skill is held and may move.
    void PlayAnime(std::string_view animName, bool isBool, bool On);
    /// Turns towards a point in 5-degree steps, one every rotateSpeed * 0.01 s; turns of at
    /// most 3 degrees are skipped.
    void LookAtPos(platform::Vec3 tarPos);
    void LookAtRotate();
    /// Installs a copy of newSkillData into slot oldSkillAni (isAdd: appended to the slot's
    /// list instead; the slot record stays the same object otherwise), running the old
    /// record's desIt first and newSkillData's inIt after.
    void ChangSkill(Skill& newSkillData, SkillAni oldSkillAni, bool isAdd);
    /// Every GameManager::invokeLoopTime: counters of all non-passive skills, lastSkillTimer.
    void SkillTimer();
    void SkillTimerRun(Skill& skill);
    /// Keeps skill.disAble current (mana, uses, cooldown, running or another skill held).
    void CheckSkillUseble(Skill& skill);
    /// The slot named "passive", "attack", "skill", "ultimate" or "item"; nullptr otherwise.
    Skill* StringToSkill(std::string_view name);
    /// Copies the data and callables of skillNew into skill and resets its counters.
    static Skill& SetSkillPara(const Skill& skillNew, Skill& skill);

    // ---- damage, fight state, death ----
    /// Rolls 1..100 against min(dodge, 1) * 100 (resp. the attacker's critAttack).
    bool IsDadge();
    bool IsCrit(UnitBace* attacker);
    /// Five seconds of fight state for this unit and, unless poison, the attacker.
    void InFighting(UnitBace* attacker, DamageType type);
    void SetTargetWithDamage(float damage, UnitBace* attacker);
    /// A unit dies once per blow: a hook run by TakeDamage that deals a lethal blow to its
    /// own unit ends the outer call there.
    void ToDeath();
    void DeathExit();
    void DeathAnimeSet();
    void Die();
    /// From the killing blow (or the knight's collapse) until the unit rises again or goes
    /// back to the pool: its hit points are gone or its animator holds "die". Such a unit
    /// answers no button, key or stick, so nothing can replace its death clip, whose Die
    /// event ends the run or raises the knight.
    bool IsDying() const;

    // ---- buffs (the table is BuffDic; the buff part of the game does the work) ----
    /// The unit's buff of that template, or a new one from the pool recorded in BuffDic and
    /// not yet initialised (always follow with its Init). nullptr without the buff part.
    BuffBase* CheckBuffToAdd(const platform::GameObject& buffTemplate);
    /// Whether the unit carries a buff of that template (state is not consulted).
    bool CheckBuffState(const platform::GameObject& buffTemplate, BuffState state) const;
    /// Runs the buff's BuffRun(attacker) when the unit carries it in that state.
    void CheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state,
                             UnitBace* attacker);
    /// As CheckBuffStateToRun, returning whether BuffRun ran.
    bool GetCheckBuffStateToRun(const platform::GameObject& buffTemplate, BuffState state,
                                UnitBace* attacker);

    // ---- grass ----
    void OnUnitEnterGrass(platform::Node* grass);
    void OnUnitExitGrass(platform::Node* grass);
    void CheckGrassStates();
    void HideInGrass();
    void ViewInGrass();
    void SetInGrassLayer(int layerNum);

    /// The held effect of the kept skill (tests, kits); nullptr when none.
    platform::Node* KeepEffect() const { return keepEffect.Get(); }
    platform::Node* Shadow() const { return shadow.Get(); }
    float LastSkillTimer() const { return lastSkillTimer; }
    float ReceivedHighest() const { return ReceivedHighestDamage; }

    // ---- engine callbacks ----
    void Awake() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f);

protected:
    void SkillSpell(Skill* skill, std::string_view args);
    void SkillTouch(Skill* skill, std::string_view args);
    platform::Node* Anchor(std::string_view name) const;
    bool OnSide(const ColliderList& list) const;

    platform::Ref<platform::Node> keepPos;
    platform::Ref<platform::Node> keepEffect;
    float moveSpeed = 1;
    platform::Ref<platform::Node> shadow;
    float ReceivedHighestDamage = 0;
    float lastSkillTimer = 0;
    float rotateY = 0;
    float rotateYCount = 0;
    float rotateDir = 1;
    int _grassEnterCounter = 0;

private:
    // Counts ToDeath calls, so a blow whose own hooks already took the unit to death (a
    // buff striking back from inside an attack hook) does not go on and kill it again.
    unsigned deaths_ = 0;
};

template <class T>
void UnitBace::Fields(platform::FieldTable<T>& f) {
    f.Field("unitName", &UnitBace::unitName)
        .Field("expIn", &UnitBace::expIn)
        .Field("expLv", &UnitBace::expLv)
        .Field("expUpIn", &UnitBace::expUpIn)
        .Field("expUpLv", &UnitBace::expUpLv)
        .Field("hpIn", &UnitBace::hpIn)
        .Field("hpLv", &UnitBace::hpLv)
        .Field("attackIn", &UnitBace::attackIn)
        .Field("attackLv", &UnitBace::attackLv)
        .Field("mpIn", &UnitBace::mpIn)
        .Field("attackPowerIn", &UnitBace::attackPowerIn)
        .Field("attackDistanceIn", &UnitBace::attackDistanceIn)
        .Field("attackMissDistanceIn", &UnitBace::attackMissDistanceIn)
        .Field("bulletsLevelIn", &UnitBace::bulletsLevelIn)
        .Field("rotateSpeedIn", &UnitBace::rotateSpeedIn)
        .Field("critAttackIn", &UnitBace::critAttackIn)
        .Field("critDamageIn", &UnitBace::critDamageIn)
        .Field("armorIn", &UnitBace::armorIn)
        .Field("restoreHpIn", &UnitBace::restoreHpIn)
        .Field("restoreMpIn", &UnitBace::restoreMpIn)
        .Field("moveIn", &UnitBace::moveIn)
        .Field("mpLv", &UnitBace::mpLv)
        .Field("attackPowerLv", &UnitBace::attackPowerLv)
        .Field("attackDistanceLv", &UnitBace::attackDistanceLv)
        .Field("critAttackLv", &UnitBace::critAttackLv)
        .Field("armorLv", &UnitBace::armorLv)
        .Field("restoreHpLv", &UnitBace::restoreHpLv)
        .Field("restoreMpLv", &UnitBace::restoreMpLv)
        .Field("canChangeAnim", &UnitBace::canChangeAnim)
        .Field("materObjList", &UnitBace::materObjList)
        .Field("weaponAudio", &UnitBace::weaponAudio)
        .Field("bulletPosLeft", &UnitBace::bulletPosLeft)
        .Field("bulletPosRight", &UnitBace::bulletPosRight)
        .Field("bulletPosMiddle", &UnitBace::bulletPosMiddle)
        .Field("beHitPos", &UnitBace::beHitPos)
        .Field("skills", &UnitBace::skills)
        .Field("isSkilling", &UnitBace::isSkilling)
        .Field("isKeepingSkill", &UnitBace::isKeepingSkill)
        .Field("hpMax", &UnitBace::hpMax)
        .Field("hp", &UnitBace::hp)
        .Field("mpMax", &UnitBace::mpMax)
        .Field("mp", &UnitBace::mp)
        .Field("attack", &UnitBace::attack)
        .Field("attackPower", &UnitBace::attackPower)
        .Field("attackDistance", &UnitBace::attackDistance)
        .Field("attackMissDistance", &UnitBace::attackMissDistance)
        .Field("bulletsLevel", &UnitBace::bulletsLevel)
        .Field("rotateSpeed", &UnitBace::rotateSpeed)
        .Field("attackSpeed", &UnitBace::attackSpeed)
        .Field("critAttack", &UnitBace::critAttack)
        .Field("critDamage", &UnitBace::critDamage)
        .Field("armor", &UnitBace::armor)
        .Field("dodge", &UnitBace::dodge)
        .Field("restoreHp", &UnitBace::restoreHp)
        .Field("restoreMp", &UnitBace::restoreMp)
        .Field("move", &UnitBace::move)
        .Field("warningDefault", &UnitBace::warningDefault)
        .Field("warningDistance", &UnitBace::warningDistance)
        .Field("lv", &UnitBace::lv)
        .Field("damageReduction", &UnitBace::damageReduction)
        .Field("fightTimer", &UnitBace::fightTimer)
        .Field("isRotate", &UnitBace::isRotate)
        .Field("isInsideGrass", &UnitBace::isInsideGrass);
}

}  // namespace game
