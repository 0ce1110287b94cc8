/*
 * Checks how injected key and pointer events become the state that a frame reads through Input.
 * Events wait until the next frame, which applies them together and works out what went down, what
 * came up and what is still held. Down and up last for that one frame; held lasts until a release.
 * The fixture supplies a fresh world, and so a fresh InputSystem, for each test.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {
struct InputFixture : ::testing::Test {
    testing_support::TestWorld tw;
    InputSystem& in() { return tw.world.System<InputSystem>(); }
};
}  // namespace

TEST_F(InputFixture, KeysAreDownForOneFrameHeldUntilReleased) {
    in().InjectKey(Key::Q, true);
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));  // takes effect with the next frame
    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Q));
    EXPECT_TRUE(Input::GetKey(Key::Q));
    EXPECT_FALSE(Input::GetKeyUp(Key::Q));
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));
    EXPECT_TRUE(Input::GetKey(Key::Q));
    // Injecting a press for a held key must leave it held without raising the down flag again.
    in().InjectKey(Key::Q, true);  // a key repeat is not a new press
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));
    in().InjectKey(Key::Q, false);
    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Q));
    EXPECT_FALSE(Input::GetKey(Key::Q));
    tw.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Q));
    EXPECT_FALSE(Input::GetKey(Key::W));
}

TEST_F(InputFixture, PressAndReleaseInOneFrameGiveBoth) {
    in().InjectKey(Key::F, true);
    in().InjectKey(Key::F, false);
    in().InjectPointerDown({10, 20});
    in().InjectPointerUp({30, 40});
    tw.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    // Held shows the state after all the frame's events, so it is false, while both edges are
    // still reported. A quick tap between two frames is thus not lost.
    EXPECT_FALSE(Input::GetKey(Key::F));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));
    ASSERT_EQ(in().pointerEvents().size(), 2u);
    EXPECT_EQ(in().pointerEvents()[0].phase, PointerPhase::Down);
    // Each event keeps its own position, whereas mousePosition has already moved on to the release
    // at (30, 40).
    EXPECT_EQ(in().pointerEvents()[0].position, (Vec2{10, 20}));
}

TEST_F(InputFixture, PointersCountHeldAndIgnoreInconsistentEvents) {
    in().InjectPointerUp({1, 1});  // never pressed: dropped
    in().InjectPointerDown({5, 5}, 0);
    in().InjectPointerDown({6, 6}, 0);                          // already down: dropped
    in().InjectPointerDown({100, 5}, 1);                        // a second finger
    in().InjectPointerDown({50, 5}, InputSystem::kMouseRight);  // not a touch
    in().InjectPointerDown({1, 1}, InputSystem::kMaxPointers);  // no such pointer
    in().InjectPointerDown({1, 1}, -1);
    tw.Frames(1);
    // Pointers 0 and 1 count as touches; the right button is held too but is left out.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    // The position follows pointer 0, not the later presses at x 100 and x 50.
    EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
    // Of the seven injected events three remain: the first press of pointer 0, of pointer 1 and of
    // the right button.
    EXPECT_EQ(in().pointerEvents().size(), 3u);
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(99));

    in().InjectPointerMove({7, 8}, 0);
    tw.Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vec2{7, 8}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    in().ReleaseAll();
    in().InjectKey(Key::Space, true);
    // The second call must also cover the Space press that is still waiting for its frame, or the
    // key would stay held after it.
    in().ReleaseAll();
    tw.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(in().PointerUpThisFrame(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{7, 8}));  // released where it was
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputFixture, StateIsAppliedOncePerFrame) {
    in().InjectKey(Key::E, true);
    tw.Frames(1);
    // Were the state worked out again, Key::E would count as already held and its down flag would
    // be lost.
    in().ProcessFrame(tw.world);  // a second call in the same frame changes nothing
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
}

TEST(KeyNames, RoundTrip) {
    for (int i = 1; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_STREQ(KeyName(Key::F3), "F3");
    EXPECT_EQ(KeyFromName("Alpha1"), Key::Alpha1);
    // Names are case-sensitive, and one that is not found gives Key::None.
    EXPECT_EQ(KeyFromName("q"), Key::None);
    EXPECT_STREQ(KeyName(static_cast<Key>(250)), "None");
}
