/*
 * Start places the hero and the dummies, Update turns keys into casts, turns and damage on the
 * hero, and KeepStage runs once a second to time the fallen and spawn them again. A dummy's slot
 * is its index in dummySpawns, dummies and downFor_ alike, so the three must keep the same length.
 * A unit counts as fallen when its HP is 0 or less, even while its reference still resolves.
 */
#include "testbed/stages/RookieNightStage.h"

#include <string>

#include "game/frame/GameManager.h"
#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "game/units/UnitSpawn.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"

namespace game {

RR_REGISTER_COMPONENT(RookieNightStage);

namespace {
constexpr float kComeBack = 3;  // seconds a fallen unit stays down
constexpr const char* kKeep = "KeepStage";

}  // namespace

void RookieNightStage::Start() {
    // The order matters: dummies turn towards the hero as they spawn, and the hero's first target
    // can be chosen only once they stand. Both per-slot vectors are sized before SpawnDummy writes
    // into them.
    SpawnHero();
    dummies.resize(dummySpawns.size());
    downFor_.assign(dummySpawns.size(), 0);
    for (size_t i = 0; i < dummySpawns.size(); ++i) SpawnDummy(i);
    if (UnitBace* h = hero.Get()) h->target = NearestDummy();
    InvokeRepeating(kKeep, 1, 1, &RookieNightStage::KeepStage);
}

void RookieNightStage::SpawnHero() {
    GameManager* gm = GameManager::Instance();
    UnitBace* h = gm ? TakeUnitAt(heroPrafe, heroSpawn.Get()) : nullptr;
    if (!h) return;
    h->Init();
    h->SetGroup(&gm->friendsList);
    hero = h;
    // Cleared only on a successful spawn. Without this the next fall would start from the old
    // count and end at the first tick.
    heroDownFor_ = 0;
}

void RookieNightStage::SpawnDummy(size_t slot) {
    GameManager* gm = GameManager::Instance();
    UnitBace* d = gm ? TakeUnitAt(dummyPrafe, dummySpawns[slot].Get()) : nullptr;
    if (!d) return;
    d->Init();
    d->SetGroup(&gm->enemyList);
    d->hpMax = d->hp = dummyHp;
    d->restoreHp = 0;
    if (UnitBace* h = hero.Get()) d->LookAtPos(h->transform().position());
    dummies[slot] = d;
    downFor_[slot] = 0;
}

// Gives nullptr without a hero or a living dummy. The strict comparison lets the lower slot win at
// equal distance.
UnitBace* RookieNightStage::NearestDummy() const {
    UnitBace* h = hero.Get();
    UnitBace* best = nullptr;
    float bestD = 1e30f;
    for (auto& r : dummies)
        if (UnitBace* d = r.Get(); d && h && d->hp > 0) {
            const float dd =
                platform::Vec3::Distance(d->transform().position(), h->transform().position());
            if (dd < bestD) {
                bestD = dd;
                best = d;
            }
        }
    return best;
}

void RookieNightStage::Press(Skill& skill, bool hold) {
    UnitBace* h = hero.Get();
    if (!h || h->hp <= 0 || skill.disAble) return;
    // Both flags are raised before the cast, so Spelld already sees the skill as held. Nothing in
    // this class lowers them; releasing the key calls Cold.
    if (hold) {
        skill.isKeeping = true;
        h->isKeepingSkill = true;
    }
    h->Spelld(skill);
}

void RookieNightStage::Update() {
    using platform::Input;
    using platform::Key;
    UnitBace* h = hero.Get();
    if (!h) return;
    // A living target is kept even when another dummy is nearer; only a missing or fallen one is
    // replaced.
    if (!h->target || h->target->hp <= 0) h->target = NearestDummy();

    SkillUnit& s = h->skills;
    if (Input::GetKeyDown(Key::Q)) Press(s.attack, false);
    // A release goes straight to Cold, without the tests in Press, so it also gets through when
    // the press was refused.
    if (Input::GetKeyUp(Key::Q)) h->Cold(s.attack, 0);
    if (Input::GetKeyDown(Key::W)) Press(s.skill, true);
    if (Input::GetKeyUp(Key::W)) h->Cold(s.skill, 0);
    if (Input::GetKeyDown(Key::E)) Press(s.ultimate, false);
    if (Input::GetKeyUp(Key::E)) h->Cold(s.ultimate, 0);
    if (Input::GetKeyDown(Key::A)) h->transform().Rotate({0, -30, 0});
    if (Input::GetKeyDown(Key::D)) h->transform().Rotate({0, 30, 0});
    if (Input::GetKeyDown(Key::H))
        for (auto& r : dummies)
            if (UnitBace* d = r.Get(); d && d->hp > 0)
                h->TakeDamage(static_cast<float>(d->attack), d, DamageType::attack);
    // The blow needs a living dummy as its dealer, so K does nothing while all are down. A hero
    // with 500 maximum HP takes 5000.
    if (Input::GetKeyDown(Key::K))
        if (UnitBace* d = NearestDummy())
            h->TakeDamage(static_cast<float>(h->hpMax) * 10, d, DamageType::skill);
}

void RookieNightStage::KeepStage() {
    for (size_t i = 0; i < dummies.size(); ++i) {
        UnitBace* d = dummies[i].Get();
        if (d && d->hp > 0) continue;
        // One call is one second. A dummy that falls between two ticks is counted at the next
        // three and returns 2 to 3 seconds after its fall. If the spawn fails, the count stays at
        // the limit and every later tick tries again.
        downFor_[i] += 1;
        if (downFor_[i] >= kComeBack) SpawnDummy(i);
    }
    UnitBace* h = hero.Get();
    if (h && h->hp <= 0) {
        heroDownFor_ += 1;
        if (heroDownFor_ >= kComeBack) SpawnHero();
    } else if (h) {
        h->mp = h->mpMax;
    }
}

void RookieNightStage::OnGUI() {
    UnitBace* h = hero.Get();
    std::string text =
        "Q attack   W guard (hold)   E ultimate   H dummies strike   K lethal hit   A/D turn";
    if (h) {
        // Cuts the charge to one decimal without rounding: 0.87 becomes 8, then 0.8, prints as
        // "0.800000" and is trimmed to "0.8".
        text += "\nHP " + std::to_string(h->hp) + "/" + std::to_string(h->hpMax) + "   charge " +
                std::to_string(static_cast<int>(h->skills.ultimate.nowChargePara * 10) / 10.0f)
                    .substr(0, 3);
        // Without this buff on the hero the label has no passive entry; any state besides wait and
        // start shows as cooling down.
        if (BuffBase* p = BuffBase::Find(*h, "RookieNightPassive"))
            text += p->buffState == BuffState::wait    ? "   passive: armed"
                    : p->buffState == BuffState::start ? "   passive: immortal"
                                                       : "   passive: cooling down";
        if (BuffBase::Find(*h, "RookieNightSkill")) text += "   guard: up";
    }
    platform::Gui::Label({12, 12, 900, 60}, text);
}

}  // namespace game
