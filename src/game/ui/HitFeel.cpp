#include "game/ui/HitFeel.h"

#include <algorithm>
#include <cmath>

#include "game/control/PlayerManager.h"
#include "game/frame/Settings.h"
#include "game/units/UnitBace.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(HitFeel);

namespace {
platform::Ref<HitFeel> gInstance;
}  // namespace

HitFeel* HitFeel::Instance() { return gInstance.Get(); }

void HitFeel::Awake() {
    if (!gInstance) gInstance = this;
}

void HitFeel::OnDestroy() {
    if (gInstance.Get() == this) gInstance.Reset();
}

int HitFeel::Tier(const UnitBace& struck, int damage, bool crit) const {
    const float share =
        struck.hpMax > 0 ? static_cast<float>(damage) / static_cast<float>(struck.hpMax) : 0;
    const int tier = share >= bigShare ? 2 : share >= mediumShare ? 1 : 0;
    return std::min(2, tier + (crit ? 1 : 0));
}

void HitFeel::OnHit(const UnitBace& struck, const UnitBace* attacker, int damage, bool crit) {
    if (damage <= 0 || Instance() != this) return;
    const PlayerManager* pm = PlayerManager::Instance();
    const UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (!hero || (&struck != hero && attacker != hero)) return;  // the player's own fight only
    const int tier = Tier(struck, damage, crit);
    const double now = platform::Time::unscaledTime();
    if (now - lastStop_ >= stopSpacing) {
        const float stops[3] = {stopSmall, stopMedium, stopBig};
        platform::Application::RequestHitStop(stops[tier]);
        lastStop_ = now;
    }
    if (impact)
        if (platform::World* w = gameObject().world())
            w->System<platform::AudioSystem>().PlayClipAtPoint(
                impact, struck.transform().position(),
                impactVolume * (0.55f + 0.225f * static_cast<float>(tier)));
    if (tier == 2) AddTrauma(shakeTrauma);
}

void HitFeel::AddTrauma(float amount) {
    const platform::World* w = gameObject().world();
    if (!Settings::Current().cameraShake || !w || !w->drawn()) return;
    trauma_ = std::clamp(trauma_ + amount, 0.0f, 1.0f);
}

platform::Vec3 HitFeel::ShakeOffset() const {
    if (trauma_ <= 0) return {};
    // Smooth, repeatable noise from a few sines: the game's random stream is not touched.
    const float t = static_cast<float>(std::fmod(platform::Time::unscaledTime(), 1000.0));
    const float x = 0.6f * std::sin(t * 37.1f) + 0.4f * std::sin(t * 21.7f + 1.3f);
    const float z = 0.6f * std::sin(t * 33.3f + 0.7f) + 0.4f * std::sin(t * 17.9f + 2.1f);
    const float k = shakeMaxOffset * trauma_ * trauma_;
    return {x * k, 0, z * k};
}

void HitFeel::Update() {
    if (trauma_ > 0)
        trauma_ = std::max(0.0f, trauma_ - shakeDecay * platform::Time::unscaledDeltaTime());
}

}  // namespace game
