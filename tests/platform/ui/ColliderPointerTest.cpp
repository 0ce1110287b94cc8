/*
 * Presses a simulated pointer on a box collider in front of the camera and checks which mouse
 * calls reach it, alone and together with canvas controls. Down, Move and Up feed the input, Frame
 * lets the world handle it, and the handlers write to the log that Events() returns. The collider
 * that took the press stays the receiver until the release, wherever the pointer goes.
 */
#include "UiFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/view/Camera.h"

using namespace platform;
using ui_test::Events;
using ui_test::PointerLog;
using ui_test::UiFixture;

using Log = std::vector<std::string>;

namespace {
// The pointer position used for hits, (640, 360), is the middle of a 1280 x 720 screen. The
// camera's ray through it meets the front face of the box at z = 9.
struct ColliderFixture : UiFixture {
    GameObject* unit = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* cam = tw.world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();  // at the origin, looking along +z
        unit = tw.world.CreateObject("unit");
        unit->transform().SetPosition({0, 0, 10});
        unit->AddComponent<BoxCollider>()->size = {2, 2, 2};
        unit->AddComponent<PointerLog>();
        Frame();
    }
};
}  // namespace

TEST_F(ColliderFixture, PressOnAColliderLeaveAndReleaseElsewhere) {
    Down(640, 360);
    Frame();
    Frame();  // still over it: no exit
    Move(10, 10);
    Frame();
    Frame();         // staying off it: still one exit
    Move(640, 360);  // coming back does not undo the exit
    Frame();
    Up(640, 360);
    Frame();
    EXPECT_EQ(Events(), (Log{"unit:mouseDown", "unit:mouseExit", "unit:mouseUp"}));
}

TEST_F(ColliderFixture, ReleaseOffTheColliderExitsFirstAndReleaseOverItDoesNot) {
    Down(640, 360);
    // No Move and no Frame come between press and release, so the exit has to be worked out from
    // the release position alone. The release still goes to the unit.
    Up(5, 5);
    Frame();
    EXPECT_EQ(Events(), (Log{"unit:mouseDown", "unit:mouseExit", "unit:mouseUp"}));
    Events().clear();
    Down(640, 360);
    Up(641, 361);
    Frame();
    EXPECT_EQ(Events(), (Log{"unit:mouseDown", "unit:mouseUp"}));
}

TEST_F(ColliderFixture, AControlUnderThePointerTakesThePressInstead) {
    // The button covers 600 to 700 by 300 to 400 and so contains the press. Its PointerLog is what
    // makes it a control.
    ImageAt("button", nullptr, 600, 300, 100, 100)->gameObject().AddComponent<PointerLog>();
    ImageAt("panel", nullptr, 0, 0, 300, 300);  // no behaviour: does not shield the world
    Down(640, 360);
    Up(640, 360);
    Frame();
    EXPECT_EQ(Events(), (Log{"button:down@640,360", "button:up@640,360"}));
    Events().clear();

    Down(5, 5);  // over the panel, nothing behind it in the world
    Up(5, 5);
    Frame();
    EXPECT_TRUE(Events().empty());
}

// The search for a behaviour goes up from the panel but must not count the canvas itself;
// otherwise one script there would turn every bare image into a control.
TEST_F(ColliderFixture, AManagerOnTheCanvasDoesNotMakeBarePanelsShieldTheWorld) {
    canvasObject->AddComponent<PointerLog>();
    ImageAt("fullScreen", nullptr, 0, 0, 1280, 720);
    Down(640, 360);
    Up(640, 360);
    Frame();
    EXPECT_EQ(Events(), (Log{"unit:mouseDown", "unit:mouseUp"}));
}

TEST_F(ColliderFixture, CollidersUnderControlsCanBeReachedToo) {
    ImageAt("stickArea", nullptr, 0, 0, 1280, 720)->gameObject().AddComponent<PointerLog>();
    // With this set, one press goes to both receivers. For each input the control is told before
    // the collider, as the log below shows.
    ui().SetCollidersUnderControls(true);
    Down(640, 360);
    Frame();
    Move(5, 5);
    Frame();
    Up(5, 5);
    Frame();
    EXPECT_EQ(Events(), (Log{"stickArea:down@640,360", "unit:mouseDown", "stickArea:drag@5,5",
                             "unit:mouseExit", "stickArea:up@5,5", "unit:mouseUp"}));
}

TEST_F(ColliderFixture, CulledLayersAndMissingCamerasPickNothing) {
    unit->SetLayer(9);
    // Clears bit 9 alone, so the camera sees every layer except the unit's.
    Camera::main()->cullingMask = ~(1u << 9);
    Down(640, 360);
    Up(640, 360);
    Frame();
    EXPECT_TRUE(Events().empty());

    // Restores the full mask, so the second half depends only on the disabled camera.
    Camera::main()->cullingMask = ~0u;
    Camera::main()->SetEnabled(false);
    Down(640, 360);
    Up(640, 360);
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(ColliderFixture, ADestroyedColliderGetsNoRelease) {
    Down(640, 360);
    Frame();
    tw.world.Destroy(unit);
    Frame();
    Up(640, 360);
    Frame();
    // The destroyed unit gets neither a release nor an exit.
    EXPECT_EQ(Events(), (Log{"unit:mouseDown"}));
}
