/*
 * Fills the hero's four skill slots and carries out what they do. InitSkill binds static handlers
 * to the records; an attack handler then takes an object from the pool, places it and passes
 * damage, range and hit effects to its Init, after which the bullet or effect works by itself. The
 * handlers keep nothing between casts, and whatever is not available (manager, template,
 * component) just drops the part that needs it.
 */
#include "game/roster/DarkMage.h"

#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/BuffBase.h"
#include "game/units/BulletBase.h"
#include "game/units/EffectsBase.h"
#include "game/units/SkillMoveBase.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(DarkMage);

namespace {

const GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}

void Play(const platform::AudioClip* clip) {
    if (AudioManager* a = AudioManager::Instance()) a->PlayEFAudio(clip);
}

// A cast without an anchor starts from the caster's own node.
platform::Node* LaunchPoint(UnitBace* my, const SkillPara& para) {
    return para.bulletPos ? para.bulletPos : &my->transform();
}

// A missing template yields null, and Part passes null through, so callers need a test only where
// they use the node directly.
platform::Node* Take(const TemplateRef& t) {
    const platform::GameObject* prefab = t.Get();
    return prefab ? PoolManager::Instance().GetObj(*prefab) : nullptr;
}

template <class C>
C* Part(platform::Node* n) {
    return n ? n->gameObject().GetComponent<C>() : nullptr;
}

}  // namespace

// The life jumps just past the threshold: a hold of 3 s gives 2 s, 3.1 s gives about 11 s and 5 s
// gives 30 s.
float DarkMage::ConeLife(float keepTime) { return keepTime > 3 ? (keepTime - 2) * 10 : 2; }

void DarkMage::InitSkill(SkillUnit& skills) {
    // The base version goes first, so the slots assigned below are the ones that remain.
    UnitBace::InitSkill(skills);

    Skill passive;
    passive.skillAni = SkillAni::passive;
    passive.spellDistance = 3;
    passive.skillName = SkillName::ダークオーラ;
    passive.spell = SpellType::no;
    passive.coolTime = 5;

    Skill attack;
    attack.skillAni = SkillAni::attack;
    attack.aiType = AiType::random;
    attack.spellDistance = 6;
    attack.max = 5;
    attack.skillName = SkillName::ダークフレーム;
    attack.spell = SpellType::click;

    Skill line;
    line.skillAni = SkillAni::skill;
    line.aiType = AiType::runAway;
    line.spellDistance = 7;
    line.cost = 30;
    line.coolTime = 6;
    line.skillName = SkillName::ダーク連射;
    line.spell = SpellType::click;

    Skill ultimate;
    ultimate.skillAni = SkillAni::ultimate;
    ultimate.skillName = SkillName::ダークマキシマム;
    ultimate.spell = SpellType::keep;
    ultimate.aiType = AiType::keepHome;
    ultimate.spellDistance = 4;
    ultimate.cost = 100;
    ultimate.coolTime = 20;
    ultimate.keepTime = 5;
    // Without a configuration the record keeps its default keepEffect and the rest of the kit is
    // still built.
    if (const GameConf* conf = Conf()) ultimate.keepEffect = conf->effectsKeep.DarkMageUltimateKeep;

    attack.skill = &DarkMage::MyAttack;
    line.skill = &DarkMage::MySkill;
    ultimate.skill = &DarkMage::MyUltimate;
    // The passive gets no skill action; it works through this pair, one hook installing its buff
    // and the other removing it.
    passive.inIt = &DarkMage::InitPassive;
    passive.desIt = &DarkMage::DesPassive;

    // The slots are assigned in place: the unit's running skill and the AI point at them.
    skills.passive = std::move(passive);
    skills.attack = std::move(attack);
    skills.skill = std::move(line);
    skills.ultimate = std::move(ultimate);
}

void DarkMage::MyAttack(UnitBace* my, UnitBace*, Skill& skill, const SkillPara& para) {
    if (!my) return;
    Play(my->weaponAudio);
    const GameConf* conf = Conf();
    if (!conf) return;
    platform::Node* n = Take(conf->bullets.DarkFlame);
    if (!n) return;
    n->SetPosition(LaunchPoint(my, para)->position());
    // The ball leaves from the launch point but flies where the body faces, so the pose of the
    // anchor does not turn it. MySkill takes its heading from the anchor instead.
    n->SetRotation(my->transform().rotation());
    if (BulletBase* b = Part<BulletBase>(n))
        b->Init(my, BulletType::aoe, para.power, static_cast<float>(my->attack), kBallSpeed,
                skill.spellDistance, false, 0, DamageType::attack, nullptr, 0, 0, nullptr, nullptr,
                conf->i_Effects.i_DarkFlame.Get(), conf->o_Effects.o_DarkFlame.Get(),
                conf->h_Effects.h_DarkFlame.Get(), nullptr, nullptr);
}

void DarkMage::MySkill(UnitBace* my, UnitBace*, Skill& skill, const SkillPara& para) {
    if (!my) return;
    Play(my->weaponAudio);
    const GameConf* conf = Conf();
    if (!conf) return;
    platform::Node* n = Take(conf->bullets.DarkFlame);
    if (!n) return;
    platform::Node* from = LaunchPoint(my, para);
    n->SetPosition(from->position());
    n->SetRotation(from->rotation());
    // Only the heading is kept, so the flame travels level whatever the anchor's tilt.
    const platform::Vec3 e = n->localEulerAngles();
    n->SetLocalEulerAngles({0, e.y, e.z});
    // The damage is half of attackPower plus 5, so 40 gives 25. Backmove goes along as a callback
    // to push the targets.
    if (BulletBase* b = Part<BulletBase>(n))
        b->Init(my, BulletType::line, para.power, my->attackPower * 0.5f + 5, kLineSpeed,
                skill.spellDistance, false, 0, DamageType::skill, nullptr, 0, 0, nullptr, nullptr,
                conf->i_Effects.i_DarkFlame.Get(), conf->o_Effects.o_DarkFlame_small.Get(),
                conf->i_Effects.i_DarkFlame.Get(), &DarkMage::Backmove, nullptr);
}

void DarkMage::Backmove(UnitBace* target, BulletBase* bullet) {
    if (!target || !bullet) return;
    // The push follows the flame's flight, not the line from caster to target. A target without a
    // skillMov stays where it is.
    if (SkillMoveBase* mov = target->skillMov.Get())
        mov->Init(bullet->transform().forward(), kPushDistance, kPushSpeed, "getHit", true);
}

void DarkMage::MyUltimate(UnitBace* my, UnitBace*, Skill&, const SkillPara& para) {
    if (!my) return;
    const GameConf* conf = Conf();
    if (!conf) return;
    // Place and rotation are read once, so the burst and the cone start from the same spot.
    const platform::Vec3 pos = my->transform().position();
    const platform::Quat rot = my->transform().rotation();
    const platform::GameObject* hit = conf->h_Effects.h_DarkFlame.Get();

    // The burst scales with the caster: attackPower 100 and power 1 give 1 * (90 + 50) = 140. A
    // missing burst template does not stop the cone.
    if (platform::Node* n = Take(conf->effects.DarkMageUltimateBirth)) {
        n->SetPosition(pos);
        n->SetRotation(rot);
        if (EffectsBase* e = Part<EffectsBase>(n))
            e->Init(my, 0, hit, nullptr, nullptr, para.power * (my->attackPower * 0.9f + 50),
                    DamageType::skill, nullptr, 0, BuffType::minus, 0, 0, DamageRange::hemisphere,
                    0, 0, 0);
    }

    const float d = ConeLife(para.keepTime);
    if (platform::Node* n = Take(conf->effects.DarkMageUltimate)) {
        n->SetPosition(pos);
        n->SetRotation(rot);
        // The cone's damage depends on power alone, 1.5 giving 3, but it is dealt again at each
        // kConeLoop, so a longer life means more hits.
        if (EffectsBase* e = Part<EffectsBase>(n))
            e->Init(my, d, hit, nullptr, nullptr, para.power * 2, DamageType::no, nullptr, 0,
                    BuffType::minus, 0, 0, DamageRange::cone, kConeLoop, kConeInnerRadius,
                    kConeHeight);
    }

    Play(conf->sounds.MagicBurst);
    // ConeLife returns either 2 or more than 10, so this sound plays exactly for holds longer than
    // 3 s.
    if (d > 5) Play(conf->sounds.MagicStay);
}

void DarkMage::InitPassive(UnitBace* my, Skill& skill) {
    if (!my) return;
    const GameConf* conf = Conf();
    // The mage is both holder and source. The buff works from the record's address, so the record
    // must stay in place as long as the buff lives.
    if (const platform::GameObject* t = conf ? conf->buff.DarkMagePassive.Get() : nullptr)
        if (BuffBase* b = my->CheckBuffToAdd(*t))
            b->Init(BuffType::canNot, my, my, 0, BuffState::start, -1, 1, 0.1f, 0, nullptr, &skill);
}

void DarkMage::DesPassive(UnitBace* my, Skill&) {
    if (!my) return;
    // The buff is found by name, so this string has to agree with the name it is registered under;
    // if none is found, nothing happens.
    if (BuffBase* b = BuffBase::Find(*my, "DarkMagePassive")) b->DestroyByPool();
}

}  // namespace game
