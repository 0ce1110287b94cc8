#include "platform/gfx/Sky.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/math/Mathf.h"

namespace platform {

RR_REGISTER_COMPONENT(Sky);

namespace {
ColorRGBA Mix(ColorRGBA a, ColorRGBA b, float t) { return ColorRGBA::Lerp(a, b, t); }
}  // namespace

SkyLighting Sky::Evaluate(float timeOfDay, float sunAzimuthDeg) {
    const float t = Clamp01(timeOfDay);
    SkyLighting s;
    // The sun rises a little after 0 and sets a little before 1, so both ends are twilight.
    s.sunElevation = 78.0f * std::sin(kPi * t) - 8.0f;
    const float elev = s.sunElevation * kDeg2Rad;
    // The sun crosses from the east (t = 0) over the azimuth direction (midday) to the
    // west (t = 1).
    const float az = sunAzimuthDeg * kDeg2Rad;
    const Vec3 towards{std::sin(az), 0, std::cos(az)};
    const Vec3 east{-std::cos(az), 0, std::sin(az)};
    const Vec3 flat = east * std::cos(kPi * t) + towards * std::sin(kPi * t);
    s.sunDirection = (flat * std::cos(elev) + Vec3::Up() * std::sin(elev)).Normalized();

    // day: 0 at night-ish twilight, 1 in full daylight; warm: strongest near the horizon.
    const float day = Clamp01((s.sunElevation + 8.0f) / 30.0f);
    const float warm = Clamp01(1.0f - std::fabs(s.sunElevation - 4.0f) / 20.0f);
    const ColorRGBA nightZenith{0.06f, 0.05f, 0.18f}, dayZenith{0.22f, 0.45f, 0.85f};
    const ColorRGBA nightHorizon{0.28f, 0.18f, 0.38f}, dayHorizon{0.68f, 0.82f, 0.95f};
    const ColorRGBA warmHorizon{0.98f, 0.55f, 0.32f};
    s.zenith = Mix(nightZenith, dayZenith, day);
    s.horizon = Mix(Mix(nightHorizon, dayHorizon, day), warmHorizon, warm * 0.7f);
    s.ground = Mix(ColorRGBA{0.10f, 0.09f, 0.12f}, ColorRGBA{0.33f, 0.31f, 0.28f}, day);
    const float sunUp = Clamp01(s.sunElevation / 10.0f);
    s.sunColor = Mix(ColorRGBA{1.0f, 0.55f, 0.3f}, ColorRGBA{1.0f, 0.96f, 0.88f},
                     Clamp01(s.sunElevation / 35.0f)) *
                 sunUp;
    s.sunColor.a = 1;
    s.ambient = Mix(ColorRGBA{0.22f, 0.2f, 0.34f}, ColorRGBA{0.42f, 0.45f, 0.5f}, day);
    return s;
}

SkyLighting Sky::WithNightLight(SkyLighting s) const {
    const float k = Clamp01(nightLight);
    if (k <= 0) return s;
    const ColorRGBA ambientFloor{0.62f * k, 0.64f * k, 0.76f * k, 1};
    s.ambient.r = std::max(s.ambient.r, ambientFloor.r);
    s.ambient.g = std::max(s.ambient.g, ambientFloor.g);
    s.ambient.b = std::max(s.ambient.b, ambientFloor.b);
    s.ground.r = std::max(s.ground.r, 0.4f * k);
    s.ground.g = std::max(s.ground.g, 0.4f * k);
    s.ground.b = std::max(s.ground.b, 0.45f * k);
    // While the sun is down (or nearly) a moon stands high over the scene.
    const float night = Clamp01(1.0f - s.sunElevation / 12.0f);
    if (night > 0) {
        const ColorRGBA moon{0.55f * k * night, 0.6f * k * night, 0.78f * k * night, 1};
        const float sunStrength = std::max(s.sunColor.r, std::max(s.sunColor.g, s.sunColor.b));
        const float moonStrength = std::max(moon.r, std::max(moon.g, moon.b));
        if (moonStrength > sunStrength) {
            s.sunColor = moon;
            s.sunDirection = Vec3{0.3f, 0.85f, -0.4f}.Normalized();
        }
    }
    return s;
}

Sky* Sky::Active() {
    if (!World::HasCurrent()) return nullptr;
    auto* g = World::Current().FindSystem<GfxSystem>();
    return g && !g->skies().empty() ? g->skies().front() : nullptr;
}

void Sky::OnEnable() { World::Current().System<GfxSystem>().Add(this); }
void Sky::OnDisable() {
    if (auto* s = World::Current().FindSystem<GfxSystem>()) s->Remove(this);
}

}  // namespace platform
