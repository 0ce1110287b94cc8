#include "game/roster/BakuenMahotukai.h"

#include <algorithm>

#include "game/frame/PoolWarmUp.h"
#include "game/roster/ScriptedKit.h"
#include "game/units/BulletBase.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(BakuenMahotukai);

namespace {
// The strings must match the event names in the clips. The && stops at the first registration that
// returns false, which would leave the later names unregistered.
[[maybe_unused]] const bool kEvents =
    platform::AnimationEvents::Register<BakuenMahotukai>("Attack", &BakuenMahotukai::Attack) &&
    platform::AnimationEvents::Register<BakuenMahotukai>("Attack1_2",
                                                         &BakuenMahotukai::Attack1_2) &&
    platform::AnimationEvents::Register<BakuenMahotukai>("Attack2_2",
                                                         &BakuenMahotukai::Attack2_2) &&
    platform::AnimationEvents::Register<BakuenMahotukai>("Attack3", &BakuenMahotukai::Attack3) &&
    platform::AnimationEvents::Register<BakuenMahotukai>("Attack3_2", &BakuenMahotukai::Attack3_2);

constexpr const char* kExplosion = "effect/explosion";
constexpr float kBulletSpeed = 10;
constexpr float kBulletReach = 5;
constexpr float kBulletAttack = 10;

// Compares object addresses, so two units cloned from one template count as different.
bool Holds(const std::vector<platform::Ref<platform::GameObject>>& list,
           const platform::GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
}
}  // namespace

void BakuenMahotukai::Start() {
    UnitBace::Start();
    // Which bullet the mage throws is not part of its template; the catalog's fireball fits.
    if (const GameConf* conf = ScriptedKit::Conf()) bulletTemplate = conf->bullets.Fireball;
}

// One mage asks for 11 + 1 = 12 explosions, so three copies ask for 36.
void BakuenMahotukai::PoolNeeds(PoolWarmUp& warm, int copies) const {
    // A chain's explosions all show at once (eleven in about 0.6 s, each for 0.8 s), and a
    // blast may follow; its fireballs are the catalog's.
    warm.Need(platform::Assets::Get().Load(kExplosion), copies * (kChainSteps + 1));
}

void BakuenMahotukai::Attack() {
    if (const GameConf* conf = ScriptedKit::Conf()) ScriptedKit::Play(conf->sounds.DamageHit);
    platform::Node* n = ScriptedKit::PlaceShot(*this, bulletTemplate.Get(), 1);
    if (!n) return;
    if (BulletBase* b = n->gameObject().GetComponent<BulletBase>())
        b->Init(this, BulletType::solo, 1, kBulletAttack, kBulletSpeed, kBulletReach, false, 0,
                DamageType::attack, target.Get(), 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr);
}

void BakuenMahotukai::Attack1_2() {
    if (const GameConf* conf = ScriptedKit::Conf()) ScriptedKit::Play(conf->sounds.DamageHit);
    // The large bullet carries no hit: it flies out as a show of force and is gone.
    ScriptedKit::LaunchHarmless(ScriptedKit::PlaceShot(*this, bulletTemplate.Get(), 3), this,
                                kBulletSpeed, kBulletReach);
}

void BakuenMahotukai::Attack2_2() {
    // Paid once for the whole chain, before the first explosion and whether or not anyone is hit.
    mp -= 5;
    StartCoroutine(ExplosionChain());
}

platform::Routine BakuenMahotukai::ExplosionChain() {
    // Emptied at the start, so the limit of two hits per unit counts for each chain anew.
    DamageList2.clear();
    DamageList3.clear();
    UnitBace* t = target.Get();
    if (t && t->hp >= 1) {
        const platform::Vec3 at = t->transform().position();
        // The target's height is replaced by the mage's, so the turn is purely horizontal and the
        // chain does not climb or dive. Without a living target the present facing is kept.
        transform().LookAt({at.x, transform().position().y, at.z});
    }
    // Position and direction are captured once, so the chain runs straight on even if the mage
    // moves or turns during the waits.
    chainPos_ = transform().position();
    chainDir_ = transform().forward();
    ii = 0;
    for (;;) {
        ChainStep();
        ++ii;
        if (ii >= kChainSteps) co_return;
        // Steps 0 and 1 run without a pause; a wait follows each of steps 1 to 9, so nine waits of
        // 0.07 s put the last explosion at least 0.63 s after the first.
        if (ii >= 2) co_await platform::WaitForSeconds{kChainWait};
    }
}

void BakuenMahotukai::ChainStep() {
    const GameConf* conf = ScriptedKit::Conf();
    if (conf) ScriptedKit::Play(conf->sounds.MagicBurst);
    // The offsets add up, so the gaps widen: the explosions stand 0, 0.3, 0.9, 1.8 and finally
    // 16.5 units from the start.
    chainPos_ += chainDir_ * (static_cast<float>(ii) * kChainStepFactor);
    if (platform::GameObject* fx = ScriptedKit::Make(kExplosion, chainPos_, transform().rotation()))
        fx->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    ScriptedKit::Victims(chainPos_, kChainRadius, scratch_, victims_);
    for (UnitBace* u : victims_) {
        platform::GameObject* o = &u->gameObject();
        // The lists act as a hit counter: the first hit enters DamageList2, the second
        // DamageList3, and after that neither branch applies. With attackPower 20 a unit is dealt
        // 16, then 9, then nothing.
        if (!Holds(DamageList2, o) && !Holds(DamageList3, o)) {
            u->TakeDamage(attackPower * 0.5f + 6, this, DamageType::skill);
            DamageList2.emplace_back(o);
        } else if (!Holds(DamageList3, o)) {
            u->TakeDamage(attackPower * 0.3f + 3, this, DamageType::no);
            DamageList3.emplace_back(o);
        }
    }
}

// A scale of 0 leaves the explosion at the size it was made with; bonus is added to attackPower,
// so with 20 Attack3 deals 32 and Attack3_2 deals 56.
void BakuenMahotukai::Blast(float radius, float scale, int bonus) {
    mp -= 10;
    if (const GameConf* conf = ScriptedKit::Conf()) ScriptedKit::Play(conf->sounds.MagicBurst);
    UnitBace* t = target.Get();
    // A target with less than 1 hp counts as no target.
    const platform::Vec3 centre = t && t->hp >= 1
                                      ? t->transform().position()
                                      : transform().position() + transform().forward() * 5;
    // Only the effect is raised by one unit; the search for victims stays at centre.
    if (platform::GameObject* fx =
            ScriptedKit::Make(kExplosion, centre + platform::Vec3{0, 1, 0}, transform().rotation()))
        if (scale > 0) fx->transform().SetLocalScale({scale, scale, scale});
    ScriptedKit::Victims(centre, radius, scratch_, victims_);
    for (UnitBace* u : victims_)
        u->TakeDamage(static_cast<float>(attackPower + bonus), this, DamageType::skill);
}

void BakuenMahotukai::Attack3() { Blast(5, 0, 12); }

void BakuenMahotukai::Attack3_2() { Blast(10, 14, 36); }

}  // namespace game
