#include "game/roster/RookieNight.h"

#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/BuffBase.h"
#include "game/units/BulletBase.h"
#include "game/units/EffectsBase.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(RookieNight);

namespace {

const GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}

void PlayWeapon(UnitBace* my) {
    if (AudioManager* a = AudioManager::Instance()) a->PlayEFAudio(my->weaponAudio);
}

// Slashes and the charged wave start here: the touch's own anchor if it has one, otherwise the
// caster's node.
platform::Node* LaunchPoint(UnitBace* my, const SkillPara& para) {
    return para.bulletPos ? para.bulletPos : &my->transform();
}

/// A slash volume at the touch's anchor, tilted about its forward axis by the touch angle
/// so each step of a combo cuts at its own slant.
EffectsBase* TakeSlash(const TemplateRef& effect, UnitBace* my, const SkillPara& para) {
    const platform::GameObject* t = effect.Get();
    if (!t) return nullptr;
    platform::Node* n = PoolManager::Instance().GetObj(*t);
    platform::Node* from = LaunchPoint(my, para);
    n->SetPosition(from->position());
    const platform::Vec3 e = from->eulerAngles();
    // Only the roll changes: an anchor rolled by 10 degrees and a touch angle of 45 give 10 - 45 =
    // -35, while pitch and yaw stay those of the anchor.
    n->SetLocalEulerAngles({e.x, e.y, e.z - para.angle});
    return n->gameObject().GetComponent<EffectsBase>();
}

/// The ultimate's damage: the spell power plus a flat 30, once more per unit of power.
float UltimateAttack(const UnitBace* my, float power) {
    // With an attackPower of 20 the base is 50, so power 2 gives 50 * 2 + 50 = 150. Even at power
    // 0 one full base remains.
    const int base = my->attackPower + RookieNight::kUltimateBase;
    return base * power + base;
}

}  // namespace

void RookieNight::InitSkill(SkillUnit& skills) {
    // Runs first, so that the four slots assigned at the end replace whatever the base put there.
    UnitBace::InitSkill(skills);

    Skill passive;
    passive.skillAni = SkillAni::passive;
    passive.skillName = SkillName::不滅意志;
    // The catalog template's animator never wakes, so its table is only named in content;
    // the kit collected from the template needs the clip all the same.
    const platform::AnimatorOverrideController* table = aniOverr.get();
    if (!table && anim) table = anim->overrideController;
    // Without a table from either source the clip stays null and the record is built all the same.
    passive.overrClip = table ? table->Get("passive") : nullptr;
    passive.spell = SpellType::no;
    passive.coolTime = 180;
    passive.keepTime = 8;

    Skill attack;
    attack.skillAni = SkillAni::attack;
    attack.skillName = SkillName::斬撃;
    attack.spell = SpellType::click;
    attack.aiType = AiType::chase;
    attack.spellDistance = 3;
    attack.max = 5;

    Skill guard;
    guard.skillName = SkillName::防御;
    guard.spell = SpellType::loop;
    guard.skillAni = SkillAni::skill;
    guard.aiType = AiType::chase;
    guard.canMove = true;
    guard.cost = 10;
    guard.coolTime = 3;
    guard.keepTime = 10;

    Skill ultimate;
    ultimate.skillAni = SkillAni::ultimate;
    ultimate.aiType = AiType::chase;
    ultimate.spellDistance = 3;
    ultimate.cost = 50;
    ultimate.coolTime = 5;
    ultimate.chargePara = 3;
    ultimate.skillName = SkillName::連斬;
    ultimate.spell = SpellType::click;

    // Plain static functions, not lambdas over this: a record copied to another unit carries no
    // pointer back to the object that built it.
    attack.skill = &RookieNight::MyAttack;
    guard.skill = &RookieNight::MySkill;
    ultimate.skill = &RookieNight::MyUltimate;
    ultimate.inIt = &RookieNight::InitUltimate;
    ultimate.desIt = &RookieNight::DesUltimate;
    passive.skill = &RookieNight::MyPassive;
    passive.inIt = &RookieNight::InitPassive;
    passive.desIt = &RookieNight::DesPassive;

    // The slots are assigned in place: the unit's running skill and the AI point at them.
    skills.passive = std::move(passive);
    skills.attack = std::move(attack);
    skills.skill = std::move(guard);
    skills.ultimate = std::move(ultimate);
}

void RookieNight::MyAttack(UnitBace* my, UnitBace*, Skill&, const SkillPara& para) {
    if (!my) return;
    if (const GameConf* conf = Conf()) {
        // Damage is fixed at the moment of the touch, as power times the caster's attack; later
        // changes to that stat do not alter the value passed here.
        if (EffectsBase* e = TakeSlash(conf->effects.Slash_blue, my, para))
            e->Init(my, 0, conf->h_Effects.h_Hit_blue.Get(), nullptr, nullptr,
                    para.power * static_cast<float>(my->attack), DamageType::attack, nullptr, 0,
                    BuffType::minus, 0, 0, DamageRange::no, 0, 0, 0);
    }
    // Outside the catalog test, so the swing sounds even when no slash could be made.
    PlayWeapon(my);
}

void RookieNight::MySkill(UnitBace* my, UnitBace*, Skill& skill, const SkillPara&) {
    if (!my) return;
    const GameConf* conf = Conf();
    const platform::GameObject* t = conf ? conf->buff.RookieNightSkill.Get() : nullptr;
    if (!t) return;
    // Only the first touch of a stance sounds; the following ones keep it up silently.
    if (!my->CheckBuffState(*t, BuffState::start)) PlayWeapon(my);
    // Must stay after the sound check above: Init puts the buff into the start state, which is the
    // very state that check looks for, so in the other order the first touch would be silent too.
    if (BuffBase* b = my->CheckBuffToAdd(*t))
        b->Init(BuffType::canNot, my, my, 1.0f, BuffState::start, -1, 1, 0.1f, 0, nullptr, &skill);
}

void RookieNight::MyUltimate(UnitBace* my, UnitBace*, Skill& skill, const SkillPara& para) {
    if (!my) return;
    PlayWeapon(my);
    const GameConf* conf = Conf();
    if (!conf) return;
    // The charge is read from the touch parameters but cleared on the record. A charge of 3 gives
    // a reach of 3 * 2.5 = 7.5, which the wave covers in 0.375 s at speed 20. The clearing does
    // not depend on the prefab, so the charge is spent even if no wave could be made.
    if (para.chargePara > 0) {
        if (const platform::GameObject* t = conf->bullets.Bullet_Slash_red.Get()) {
            platform::Node* n = PoolManager::Instance().GetObj(*t);
            n->SetPosition(LaunchPoint(my, para)->position());
            n->SetRotation(my->transform().rotation());
            if (BulletBase* b = n->gameObject().GetComponent<BulletBase>())
                b->Init(my, BulletType::line, para.power, UltimateAttack(my, para.power),
                        kWaveSpeed, para.chargePara * kWaveReachPerCharge, false, 0,
                        DamageType::skill, nullptr, 0, 0, nullptr, nullptr,
                        conf->i_Effects.i_Slash_red.Get(), conf->o_Effects.o_Slash_red.Get(),
                        conf->h_Effects.h_Slash_red.Get(), nullptr, nullptr);
        }
        // The whole charge goes into one wave.
        skill.nowChargePara = 0;
        // A charged touch ends here; going on would add a red slash volume with the same damage
        // value to the wave.
        return;
    }
    if (EffectsBase* e = TakeSlash(conf->effects.Slash_red, my, para))
        e->Init(my, 0, conf->h_Effects.h_Slash_red.Get(), nullptr, nullptr,
                UltimateAttack(my, para.power), DamageType::skill, nullptr, 0, BuffType::minus, 0,
                0, DamageRange::no, 0, 0, 0);
}

// Looks for the same template in the same wait state that InitPassive sets. Change template or
// state in one of the two and the other has to follow, or the buff is never run.
void RookieNight::MyPassive(UnitBace* my, UnitBace*, Skill&, const SkillPara&) {
    if (!my) return;
    const GameConf* conf = Conf();
    if (const platform::GameObject* t = conf ? conf->buff.RookieNightPassive.Get() : nullptr)
        my->CheckBuffStateToRun(*t, BuffState::wait, nullptr);
}

// Puts the passive buff on the unit ahead of time, in the wait state, where it stays until
// MyPassive asks for it. It is handed the address of the record, so pass the one that lives in the
// unit's slot, not a temporary copy.
void RookieNight::InitPassive(UnitBace* my, Skill& skill) {
    if (!my) return;
    const GameConf* conf = Conf();
    if (const platform::GameObject* t = conf ? conf->buff.RookieNightPassive.Get() : nullptr)
        if (BuffBase* b = my->CheckBuffToAdd(*t))
            b->Init(BuffType::canNot, my, my, 0, BuffState::wait, -1, 1, 0, 0, nullptr, &skill);
}

// Unlike the passive, this buff begins in the start state, with no later handler here to run it,
// and it is given the right-hand bullet position as its node.
void RookieNight::InitUltimate(UnitBace* my, Skill& skill) {
    if (!my) return;
    const GameConf* conf = Conf();
    if (const platform::GameObject* t = conf ? conf->buff.RookieNightUltimate.Get() : nullptr)
        if (BuffBase* b = my->CheckBuffToAdd(*t))
            b->Init(BuffType::canNot, my, my, 0, BuffState::start, -1, 1, 0, 0,
                    my->bulletPosRight.Get(), &skill);
}

// Counterpart of InitPassive. The buff is found by name and not through the catalog, so this
// string has to stay in step with the name the buff is known by; if nothing is found, nothing is
// removed.
void RookieNight::DesPassive(UnitBace* my, Skill&) {
    if (!my) return;
    if (BuffBase* b = BuffBase::Find(*my, "RookieNightPassive")) b->DestroyByPool();
}

void RookieNight::DesUltimate(UnitBace* my, Skill& skill) {
    if (!my) return;
    // The item slot may hold a copy of this ultimate, sharing its buff by name: replacing
    // that copy at a hero change must leave the buff to the slot that still carries it.
    const auto carries = [&skill](const Skill& s) {
        const auto* hook = s.desIt.target<void (*)(UnitBace*, Skill&)>();
        return &s != &skill && hook && *hook == &RookieNight::DesUltimate;
    };
    const SkillUnit& su = my->skills;
    for (const Skill* s : {&su.attack, &su.skill, &su.ultimate, &su.item})
        if (carries(*s)) return;
    for (const auto* list : {&su.attackList, &su.skillList, &su.ultimateList, &su.itemList})
        for (const Skill& s : *list)
            if (carries(s)) return;
    if (BuffBase* b = BuffBase::Find(*my, "RookieNightUltimate")) b->DestroyByPool();
}

}  // namespace game
