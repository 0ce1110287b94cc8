#include "game/roster/MonsterAttack.h"

#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

#include "game/units/BulletBase.h"
#include "game/units/SkillMoveBase.h"

namespace game::MonsterAttack {

namespace {
constexpr float kFlameSpeed = 5.0f;
constexpr float kDashSpeed = 5.0f;
constexpr float kBallSpeed = 10.0f;
constexpr float kBallAttackPerPower = 10.0f;

void PlayWeapon(UnitBace* my) {
    if (AudioManager* a = AudioManager::Instance()) a->PlayEFAudio(my->weaponAudio);
}

// Null while there is no game manager, so each caller tests the result before reaching into the
// catalog.
const GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}

// A template reference that resolves to nothing gives nullptr, and the caller then leaves out just
// that effect or bullet.
platform::Node* Take(const TemplateRef& t) {
    const platform::GameObject* prefab = t.Get();
    return prefab ? PoolManager::Instance().GetObj(*prefab) : nullptr;
}
}  // namespace

Skill Record(SkillName name, AiType aiType, float spellDistance, float coolTime) {
    Skill s;
    s.skillAni = SkillAni::attack;
    s.skillName = name;
    s.spell = SpellType::click;
    s.aiType = aiType;
    s.spellDistance = spellDistance;
    s.max = 5;
    s.coolTime = coolTime;
    return s;
}

void MeleeStrike(UnitBace* my, UnitBace* target, Skill& /*skill*/, const SkillPara& para) {
    if (!my) return;
    PlayWeapon(my);  // the swing is heard even when it misses
    if (!target) return;
    const platform::Vec3 myPos = my->transform().position();
    const platform::Vec3 tarPos = target->transform().position();
    const platform::Vec3 surface = target->col ? target->col->ClosestPoint(myPos) : tarPos;
    const float a = platform::Vec3::Distance(tarPos, surface);
    const float b = platform::Vec3::Distance(myPos, tarPos);
    if (b - a > my->attackDistance) return;
    if (const GameConf* conf = Conf()) {
        if (platform::Node* hit = Take(conf->h_Effects.h_Hit_blue)) {
            platform::Node* at = target->beHitPos.Get();
            hit->SetPosition(at ? at->position() : tarPos);
            hit->SetRotation(my->transform().rotation());
        }
    }
    target->TakeDamage(para.power * static_cast<float>(my->attack), my, DamageType::attack);
}

void FlameDash(UnitBace* my, UnitBace* /*target*/, Skill& skill, const SkillPara& para) {
    if (!my) return;
    PlayWeapon(my);
    const GameConf* conf = Conf();
    if (!conf) return;
    if (platform::Node* n = Take(conf->bullets.DarkFlame)) {
        n->SetPosition(my->transform().position());
        n->SetRotation(my->transform().rotation());
        const platform::Vec3 e = n->localEulerAngles();
        n->SetLocalEulerAngles({0, e.y, e.z});  // the flame travels level
        if (BulletBase* b = n->gameObject().GetComponent<BulletBase>())
            b->Init(my, BulletType::line, para.power, static_cast<float>(my->attack), kFlameSpeed,
                    skill.spellDistance, true, 0, DamageType::skill, nullptr, 0, 0, nullptr,
                    nullptr, conf->i_Effects.i_DarkFlame.Get(),
                    conf->o_Effects.o_DarkFlame_small.Get(), conf->i_Effects.i_DarkFlame.Get(),
                    nullptr, nullptr);
    }
    if (SkillMoveBase* m = my->skillMov.Get())
        m->Init(my->transform().forward(), skill.spellDistance, kDashSpeed, "run", false);
}

void FlameBall(UnitBace* my, UnitBace* /*target*/, Skill& skill, const SkillPara& para) {
    if (!my) return;
    PlayWeapon(my);
    const GameConf* conf = Conf();
    if (!conf) return;
    if (platform::Node* n = Take(conf->bullets.DarkFlame)) {
        platform::Node* from = para.bulletPos ? para.bulletPos : &my->transform();
        n->SetPosition(from->position());
        n->SetRotation(my->transform().rotation());
        if (BulletBase* b = n->gameObject().GetComponent<BulletBase>())
            b->Init(my, BulletType::aoe, para.power, para.power * kBallAttackPerPower, kBallSpeed,
                    skill.spellDistance, true, 0, DamageType::attack, nullptr, 0, 0, nullptr,
                    nullptr, conf->i_Effects.i_DarkFlame.Get(), conf->o_Effects.o_DarkFlame.Get(),
                    conf->h_Effects.h_DarkFlame.Get(), nullptr, nullptr);
    }
}

void Leap(UnitBace* my, UnitBace* target, Skill& /*skill*/, const SkillPara& /*para*/) {
    if (!my) return;
    PlayWeapon(my);
    if (!target) return;
    const platform::Vec3 to = target->transform().position();
    my->transform().SetPosition(to);
    my->LookAtPos(to);  // same spot: only ends a turn in progress
}

}  // namespace game::MonsterAttack
