// The safe frame: the screen's safe area less the HUD's fixed controls, one rectangle that
// keeps as much of the screen as it can.
#include <gtest/gtest.h>

#include <vector>

#include "game/control/SafeFrame.h"
#include "platform/view/Screen.h"
#include "support/TestWorld.h"

using game::SafeFrame;
using platform::Rect;

TEST(SafeFrame, EachControlIsCutAwayByTheSideThatKeepsMostOfTheScreen) {
    struct Case {
        const char* what;
        Rect area;
        std::vector<Rect> clear;
        Rect frame;
    };
    const Case cases[] = {
        {"nothing to keep clear", {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        // Landscape: a cluster in the lower right corner takes the right-hand strip, a top
        // bar the band above.
        {"landscape cluster and top bar",
         {0, 0, 1280, 720},
         {{830, 30, 420, 380}, {400, 640, 480, 80}},
         {0, 0, 830, 640}},
        // Portrait: the same cluster takes the band along the bottom.
        {"portrait cluster", {0, 0, 720, 1280}, {{250, 30, 440, 420}}, {0, 450, 720, 830}},
        {"a rect outside the screen", {0, 0, 1280, 720}, {{2000, 0, 100, 100}}, {0, 0, 1280, 720}},
        // A control already outside the safe area costs nothing more.
        {"a control inside the inset", {0, 0, 1180, 720}, {{1190, 0, 90, 90}}, {0, 0, 1180, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeFrame::Compute(c.area, c.clear), c.frame);
    }
}

TEST(SafeFrame, AHudOverNearlyEverythingStillLeavesAPlaceToLook) {
    // A control over the whole screen has no cut that leaves a quarter on each axis: it is
    // passed over rather than leaving the camera nothing.
    const std::vector<Rect> all = {{0, 0, 1280, 720}};
    EXPECT_EQ(SafeFrame::Compute({0, 0, 1280, 720}, all), Rect(0, 0, 1280, 720));
}

TEST(SafeFrame, TheScreensSafeAreaInsetIsPartOfTheFrame) {
    testing_support::TestWorld t;
    platform::Screen::SetSize(1280, 720);
    platform::Screen::SetSafeAreaInsets({40, 10, 30, 20});
    game::SafeFrame frame;
    frame.keepClear = {"not in this world"};  // a missing element is skipped
    EXPECT_EQ(frame.Current(t.world), Rect(40, 20, 1210, 690));
    platform::Screen::SetSafeAreaInsets({});
    EXPECT_EQ(frame.Current(t.world), Rect(0, 0, 1280, 720));
}
