#include <gtest/gtest.h>

#include "platform/gfx/Sky.h"

using namespace platform;

namespace {
// Sums the three colour channels and leaves out alpha; white at full strength gives 3.
float Brightness(ColorRGBA c) { return c.r + c.g + c.b; }
}  // namespace

TEST(Sky, MiddayIsHighAndBrightTheEndsAreTwilight) {
    SkyLighting dawn = Sky::Evaluate(0.0f), noon = Sky::Evaluate(0.5f), dusk = Sky::Evaluate(1.0f);
    EXPECT_GT(noon.sunElevation, 60.0f);
    EXPECT_LT(dawn.sunElevation, 0.0f);
    EXPECT_LT(dusk.sunElevation, 0.0f);
    EXPECT_GT(Brightness(noon.zenith), Brightness(dawn.zenith) + 0.5f);
    EXPECT_GT(Brightness(noon.sunColor), 2.0f);
    EXPECT_FLOAT_EQ(Brightness(dawn.sunColor), 0.0f);  // no direct light below the horizon
    EXPECT_GT(Brightness(noon.ambient), Brightness(dusk.ambient));
    // The sun crosses the sky: morning and evening on opposite sides.
    SkyLighting morning = Sky::Evaluate(0.2f, 0.0f), evening = Sky::Evaluate(0.8f, 0.0f);
    // A negative product means the two x values differ in sign, whichever side is morning.
    EXPECT_LT(morning.sunDirection.x * evening.sunDirection.x, 0.0f);
    EXPECT_NEAR(noon.sunDirection.Magnitude(), 1.0f, 1e-5f);
}

TEST(Sky, OutOfRangeTimesAreClamped) {
    EXPECT_FLOAT_EQ(Sky::Evaluate(-0.3f).sunElevation, Sky::Evaluate(0.0f).sunElevation);
    EXPECT_FLOAT_EQ(Sky::Evaluate(1.02f).sunElevation, Sky::Evaluate(1.0f).sunElevation);
}

TEST(Sky, NightLightKeepsTheSceneLitWhileTheSunIsDown) {
    Sky sky;
    sky.timeOfDay = 0.0f;  // before sunrise: the darkest the cycle gets
    const SkyLighting dark = sky.Evaluate();
    sky.nightLight = 0.7f;
    const SkyLighting lit = sky.Evaluate();
    EXPECT_GT(Brightness(lit.ambient), Brightness(dark.ambient) + 0.5f);
    EXPECT_GT(Brightness(lit.sunColor), 0.5f);  // a moon where there was no light at all
    EXPECT_GT(lit.sunDirection.y, 0.5f);        // from above, so the units' tops are lit
    // Midday is bright enough already: the floor changes nothing there.
    sky.timeOfDay = 0.5f;
    const SkyLighting noon = sky.Evaluate();
    EXPECT_EQ(noon.sunColor.r, Sky::Evaluate(0.5f).sunColor.r);
    EXPECT_EQ(noon.ambient.g, Sky::Evaluate(0.5f).ambient.g);
}
