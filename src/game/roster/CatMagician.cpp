#include "game/roster/CatMagician.h"

#include <iterator>

#include "game/adventure/Coin.h"
#include "game/frame/PoolWarmUp.h"
#include "game/roster/ScriptedKit.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game {

RR_REGISTER_COMPONENT(CatMagician);

namespace {
// The initialiser matters for its side effect, binding event names to methods before the clips
// play. The chain stops at the first registration that returns false.
[[maybe_unused]] const bool kEvents =
    platform::AnimationEvents::Register<CatMagician>("Attack", &CatMagician::Attack) &&
    platform::AnimationEvents::Register<CatMagician>("Attack2", &CatMagician::Attack2) &&
    platform::AnimationEvents::Register<CatMagician>("Attack2_2", &CatMagician::Attack2_2) &&
    platform::AnimationEvents::Register<CatMagician>("Attack2_3", &CatMagician::Attack2_3) &&
    platform::AnimationEvents::Register<CatMagician>("Attack3", &CatMagician::Attack3);

constexpr const char* kGold = "Gold";
constexpr float kFan[] = {90, 60, 30, 0, -30, -60, -90};
constexpr float kScatter = 1;
constexpr float kFirstBurst = 0.5f;
constexpr float kSecondBurst = 1.5f;
}  // namespace

void CatMagician::PoolNeeds(PoolWarmUp& warm, int copies) const {
    // A coin lies 20 s: two fans and a blink's pair per cat can be out at once, each coin
    // bursting into its sparkle.
    const platform::GameObject* gold = platform::Assets::Get().Load(kGold);
    // This must match the number of coins Attack2_2 makes. With attackPower 20 it is 7 + 5 = 12,
    // so each cat asks for 2 * 12 + 2 = 26.
    const int fan = static_cast<int>(std::size(kFan)) + attackPower / 4;
    warm.Need(gold, copies * (2 * fan + 2));
    if (const Coin* c = gold ? gold->GetComponent<Coin>() : nullptr)
        warm.Need(c->coinsEff, copies * 2);
}

void CatMagician::Sound() { ScriptedKit::PlayAt(attackClip, transform().position(), kVolume); }

void CatMagician::Attack() {
    if (anim && anim->GetBool("run")) return;
    Sound();
    ScriptedKit::StrikeIfInReach(*this);
}

void CatMagician::Attack2() { mp -= 6; }

void CatMagician::MakeCoin() {
    // Only x and z of position count; the fixed height cancels the vertical part of the random
    // scatter.
    platform::GameObject* c =
        ScriptedKit::Make(kGold, {position.x, kCoinHeight, position.z}, transform().rotation());
    // Stored even when null, so a caller never goes on to handle the previous coin by mistake.
    coin = c;
    if (!c) return;
    if (auto* s = c->GetComponent<platform::SphereCollider>()) s->radius = kCoinRadius;
    if (auto* r = c->GetComponent<platform::Rigidbody>())
        r->constraints |= platform::Rigidbody::FreezePositionY;
}

void CatMagician::Attack2_2() {
    Sound();
    const float yaw = transform().localEulerAngles().y;
    for (float a : kFan) {
        position = transform().position();
        MakeCoin();
        if (platform::GameObject* c = coin.Get()) {
            platform::Node& n = c->transform();
            // The turn has to come before the move, because forward() follows the new angles. For
            // a cat facing 45 degrees the first coin heads to 135 and the last to -45.
            n.SetLocalEulerAngles({0, a + yaw, 0});
            n.SetPosition(n.position() + n.forward());
        }
    }
    const int more = attackPower / 4;
    for (int i = 0; i < more; ++i) {
        position = transform().position() + platform::Random::insideUnitSphere() * kScatter;
        MakeCoin();
    }
}

void CatMagician::Attack2_3() { boomtime = 60; }

void CatMagician::Attack3() {
    Sound();
    position = transform().position();
    MakeCoin();
    // The routine gets its own copy of the reference, so the second MakeCoin can overwrite coin
    // without changing which coin bursts first.
    StartCoroutine(CoinBurst(coin, kFirstBurst));
    transform().SetPosition(transform().position() + transform().forward() * kBlink);
    position = transform().position();
    MakeCoin();
    StartCoroutine(CoinBurst(coin, kSecondBurst));
}

platform::Routine CatMagician::CoinBurst(platform::Ref<platform::GameObject> c, float wait) {
    co_await platform::WaitForSeconds{wait};
    platform::GameObject* o = c.Get();
    // A coin already back in the pool (or taken out again by someone else) does not burst.
    if (!o || o->isDestroying() || !o->activeSelf()) co_return;
    if (Coin* k = o->GetComponent<Coin>()) k->creatEff();
}

}  // namespace game
