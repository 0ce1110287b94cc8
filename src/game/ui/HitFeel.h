#pragma once
// The weight of a landed hit, on top of what the hit itself does (none of it changes play):
// - hit-stop: a hit the hero deals or takes asks the window for a short stop (stopSmall,
//   stopMedium, stopBig seconds by the damage's tier); the window feeds the game no time
//   for those frames, so a headless run, which has no window, plays exactly as before;
// - an impact sound where the hit lands (the catalog's Impact sound), louder by tier;
// - screen shake for big hits only: each adds trauma (0..1), the view moves by
//   shakeMaxOffset * trauma^2 along smooth noise, trauma fades at shakeDecay per second of
//   real time. The settings' screen-shake switch turns it off; a world nothing draws never
//   shakes.
// Tiers: the damage over the struck unit's maximum HP; a critical hit is one tier up.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {
class AudioClip;
}

namespace game {

class UnitBace;

class HitFeel : public platform::Component {
public:
    /// The live one, or nullptr.
    static HitFeel* Instance();

    float stopSmall = 0.03f, stopMedium = 0.06f, stopBig = 0.1f;  // seconds
    float mediumShare = 0.08f, bigShare = 0.2f;  // damage over max HP that starts a tier
    float stopSpacing = 0.12f;                   // real seconds between two stops at the least
    float impactVolume = 0.8f;                   // of the big tier; smaller tiers play softer
    float shakeTrauma = 0.55f;                   // trauma a big hit adds
    float shakeMaxOffset = 0.45f;                // world units at full trauma
    float shakeDecay = 1.8f;                     // trauma lost per real second
    const platform::AudioClip* impact = nullptr;

    /// 0, 1 or 2: small, medium, big.
    int Tier(const UnitBace& struck, int damage, bool crit) const;
    /// A hit that landed: struck lost damage HP to attacker (which may be nullptr).
    void OnHit(const UnitBace& struck, const UnitBace* attacker, int damage, bool crit);
    /// Adds trauma (clamped to 1) unless shaking is off or nothing draws the world.
    void AddTrauma(float amount);
    float trauma() const { return trauma_; }
    /// The camera's offset for this frame (world units); zero with no trauma.
    platform::Vec3 ShakeOffset() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("stopSmall", &HitFeel::stopSmall)
            .Field("stopMedium", &HitFeel::stopMedium)
            .Field("stopBig", &HitFeel::stopBig)
            .Field("mediumShare", &HitFeel::mediumShare)
            .Field("bigShare", &HitFeel::bigShare)
            .Field("stopSpacing", &HitFeel::stopSpacing)
            .Field("impactVolume", &HitFeel::impactVolume)
            .Field("shakeTrauma", &HitFeel::shakeTrauma)
            .Field("shakeMaxOffset", &HitFeel::shakeMaxOffset)
            .Field("shakeDecay", &HitFeel::shakeDecay)
            .Field("impact", &HitFeel::impact);
    }

private:
    float trauma_ = 0;
    double lastStop_ = -1e9;
};

}  // namespace game
