// The follow camera over a seeded portrait fight: the hero never goes under the HUD and the
// view still shows what it fights. Measured from the camera and the layout, no pixels.
#include <gtest/gtest.h>

#include "platform/view/Screen.h"
#include "testbed/camera/CameraFrameProbe.h"

TEST(CameraFrame, APortraitFightKeepsTheHeroInTheSafeFrameAndItsTargetInView) {
    testbed::CameraFrameOptions o;
    o.width = 720;
    o.height = 1280;
    o.seed = 1;
    o.maxRooms = 2;
    const testbed::CameraFrameResult r = testbed::ProbeCameraFrame(o);
    ASSERT_GT(r.fightFrames, 600);  // at least the two fights were watched
    EXPECT_GE(r.HeroPercent(), 99.0) << r.heroInFrame << " of " << r.fightFrames;
    EXPECT_GE(r.TargetPercent(), 90.0) << r.targetShown << " of " << r.targetFrames;
    // The screen size of the process is the one it had before.
    EXPECT_EQ(platform::Screen::width(), platform::Screen::kDefaultWidth);
}

TEST(CameraFrame, AWideScreenAtTheLargestUiScaleKeepsTheHeroClearOfTheButtons) {
    testbed::CameraFrameOptions o;
    o.width = 2400;
    o.height = 1080;
    o.seed = 2;
    o.maxRooms = 2;
    o.uiScale = 1.5f;
    const testbed::CameraFrameResult r = testbed::ProbeCameraFrame(o);
    ASSERT_GT(r.fightFrames, 600);
    EXPECT_GE(r.HeroPercent(), 99.0) << r.heroInFrame << " of " << r.fightFrames;
    EXPECT_GE(r.TargetPercent(), 90.0) << r.targetShown << " of " << r.targetFrames;
}
