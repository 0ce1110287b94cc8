#pragma once
// A procedural sky: the time of day sets the sun's height, the sky's colours and the
// light the renderer puts on the scene. 0 is dawn (the sun just below the eastern
// horizon, violet sky), 0.5 is midday (the sun high, blue sky), 1 is dusk (the sun just
// below the western horizon). Values outside [0, 1] are clamped. The first enabled Sky of
// the world is the one drawn (Sky::Active()).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec3.h"

namespace platform {

struct SkyLighting {
    ColorRGBA zenith;        // sky colour straight up
    ColorRGBA horizon;       // sky colour at the horizon
    ColorRGBA ground;        // below the horizon
    Vec3 sunDirection;       // unit vector from the scene towards the sun
    ColorRGBA sunColor;      // direct light (0 when the sun is below the horizon)
    ColorRGBA ambient;       // light from everywhere
    float sunElevation = 0;  // degrees above the horizon (negative below)
};

class Sky : public Component {
public:
    float timeOfDay = 0.5f;
    float sunAzimuth = 30.0f;  // degrees from +z towards +x of the sun's path at midday
    // The least light the scene gets at night, 0..1 (0: the night as dark as it comes): a
    // floor under the ambient light and a cool moonlight from above while the sun is down,
    // so what the player must see stays readable at every time of day.
    float nightLight = 0;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("timeOfDay", &Sky::timeOfDay)
            .Field("sunAzimuth", &Sky::sunAzimuth)
            .Field("nightLight", &Sky::nightLight);
    }

    SkyLighting Evaluate() const { return WithNightLight(Evaluate(timeOfDay, sunAzimuth)); }
    /// s with this sky's nightLight floor applied.
    SkyLighting WithNightLight(SkyLighting s) const;
    static SkyLighting Evaluate(float timeOfDay, float sunAzimuthDeg = 30.0f);
    /// The first enabled sky of the current world, nullptr when none.
    static Sky* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
