/*
 * Builds the demo in a test world, finds the bar and its caption by object name, then moves the
 * clock to three moments and compares the number in the caption text with the bar's fill at each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "testbed/demo/RenderDemo.h"

// The demo's HP bar swings; its caption must say what the bar shows, at every moment.
TEST(RenderDemo, TheHpCaptionFollowsTheBar) {
    testing_support::TestWorld tw;
    render::BuildRenderDemo(tw.world);
    platform::Slider* bar = nullptr;
    platform::Text* caption = nullptr;
    for (platform::GameObject* o : tw.world.objects()) {
        if (o->name() == "Bar") bar = o->GetComponent<platform::Slider>();
        if (o->name() == "HpCaption") caption = o->GetComponent<platform::Text>();
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(caption, nullptr);
    for (float at : {2.0f, 4.0f, 6.0f}) {
        // The moments are absolute clock times, so each step covers only what remains, 2 s from 2
        // to 4.
        tw.Step(at - static_cast<float>(tw.world.clock().time));
        int hp = -1, hpMax = -1;
        ASSERT_EQ(std::sscanf(caption->text.c_str(), "体力 HP %d / %d", &hp, &hpMax), 2)
            << caption->text;
        EXPECT_EQ(hpMax, 150);
        EXPECT_NEAR(hp, bar->normalizedValue() * 150, 0.5f) << "at " << at << ": " << caption->text;
    }
}
