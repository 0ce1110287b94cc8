// The safe frame: the screen less the inset and the HUD's fixed controls, one rectangle that
// keeps as much of the screen as it can.
#include <gtest/gtest.h>

#include <vector>

#include "game/control/SafeFrame.h"

using game::SafeFrame;
using game::ScreenInset;
using platform::Rect;

TEST(SafeFrame, EachControlIsCutAwayByTheSideThatKeepsMostOfTheScreen) {
    struct Case {
        const char* what;
        float w, h;
        ScreenInset inset;
        std::vector<Rect> clear;
        Rect frame;
    };
    const Case cases[] = {
        {"nothing to keep clear", 1280, 720, {}, {}, {0, 0, 1280, 720}},
        {"the inset alone", 1280, 720, {40, 10, 30, 20}, {}, {40, 20, 1210, 690}},
        // Landscape: a cluster in the lower right corner takes the right-hand strip, a top
        // bar the band above.
        {"landscape cluster and top bar",
         1280,
         720,
         {},
         {{830, 30, 420, 380}, {400, 640, 480, 80}},
         {0, 0, 830, 640}},
        // Portrait: the same cluster takes the band along the bottom.
        {"portrait cluster", 720, 1280, {}, {{250, 30, 440, 420}}, {0, 450, 720, 830}},
        {"a rect outside the screen", 1280, 720, {}, {{2000, 0, 100, 100}}, {0, 0, 1280, 720}},
        // The inset moves the screen's edges; a control already outside the frame costs nothing.
        {"a control inside the inset", 1280, 720, {0, 0, 100, 0}, {{1190, 0, 90, 90}}, {0, 0, 1180, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeFrame::Compute(c.w, c.h, c.inset, c.clear), c.frame);
    }
}

TEST(SafeFrame, AHudOverNearlyEverythingStillLeavesAPlaceToLook) {
    // A control over the whole screen has no cut that leaves a quarter on each axis: it is
    // passed over rather than leaving the camera nothing.
    const std::vector<Rect> all = {{0, 0, 1280, 720}};
    EXPECT_EQ(SafeFrame::Compute(1280, 720, {}, all), Rect(0, 0, 1280, 720));
    // An inset wider than the screen still gives a frame of a pixel, never a negative one.
    const Rect r = SafeFrame::Compute(100, 100, {80, 0, 80, 0}, {});
    EXPECT_GE(r.width, 1);
}
