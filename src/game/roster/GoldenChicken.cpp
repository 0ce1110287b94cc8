#include "game/roster/GoldenChicken.h"

#include "game/frame/PoolManager.h"
#include "game/frame/PoolWarmUp.h"
#include "game/roster/ScriptedKit.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(GoldenChicken);

namespace {
[[maybe_unused]] const bool kEvents =
    platform::AnimationEvents::Register<GoldenChicken>("JumpBefore", &GoldenChicken::JumpBefore) &&
    platform::AnimationEvents::Register<GoldenChicken>("Jump", &GoldenChicken::Jump);
}  // namespace

void GoldenChicken::Update() {
    // The first frame of each life: a pooled chicken comes back with its HP restored.
    if (laying_ || hp < 1) return;
    laying_ = true;
    StartCoroutine(Laying());
}

platform::Routine GoldenChicken::Laying() {
    co_await platform::WaitForSeconds{static_cast<float>(platform::Random::Range(5, 10))};
    for (;;) {
        if (hp >= 1 && anim) anim->SetTrigger("attack2");
        if (hp <= 0) break;
        co_await platform::WaitForSeconds{static_cast<float>(platform::Random::Range(23, 25))};
    }
    laying_ = false;
}

void GoldenChicken::PoolNeeds(PoolWarmUp& warm, int copies) const {
    // A coin every five to nine seconds, each lying 20 s: four at most per hen, and the
    // sparkle of each lay.
    warm.Need(platform::Assets::Get().Load("Gold"), copies * 4);
    warm.Need(coinEff, copies);
}

void GoldenChicken::JumpBefore() {
    ScriptedKit::PlayAt(jumpClip, transform().position(), 1);
    if (const platform::GameObject* fx = coinEff.Get())
        PoolManager::Instance().GetObj(
            *fx, transform().position() + platform::Vec3{0, kLayHeight, 0}, transform().rotation());
}

void GoldenChicken::Jump() {
    ScriptedKit::PlayAt(CoinsClip, transform().position(), kCoinsVolume);
    ScriptedKit::Make("Gold", transform().position() + platform::Vec3{0, kLayHeight, 0},
                      transform().rotation());
}

// Deactivation stops the routine; the next life starts it again.
void GoldenChicken::OnDisable() { laying_ = false; }

}  // namespace game
