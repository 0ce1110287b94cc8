/*
 * Hand-built SDL events go through the mapper into a world's input system, and the pointer and key
 * state that comes out is checked. The fixture's helpers only deliver events; Frame then steps the
 * world once, and the assertions read the state of that step. Each test gets its own world, so
 * nothing held carries over into the next one.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "render/InputMapper.h"

using namespace platform;

namespace {

class InputMapperTest : public ::testing::Test {
protected:
    InputMapperTest() : input(world.System<InputSystem>()) { map.SetSizes(800, 600, 400, 300); }
    void Frame() { world.Step(1.0f / 60.0f); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        map.Handle(e, input);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        map.Handle(e, input);
    }
    void KeyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        map.Handle(e, input);
    }
    // Declared before input, which is bound in the constructor to a system this world owns.
    World world;
    InputSystem& input;
    render::InputMapper map;
};

}  // namespace

TEST_F(InputMapperTest, MousePressDragReleaseIsThePrimaryPointerInDrawablePixelsFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    EXPECT_TRUE(input.PointerDownThisFrame(0));
    // Window 400x300 is drawn at 800x600: (100, 50) from the top is (200, 500) from the bottom.
    EXPECT_EQ(input.PointerPosition(0), (Vec2{200, 500}));
    Mouse(SDL_MOUSEMOTION, 150, 100);
    Frame();
    EXPECT_TRUE(input.PointerHeld(0));
    // x is 150 * 2 = 300; y is (300 - 100) * 2 = 400.
    EXPECT_EQ(input.PointerPosition(0), (Vec2{300, 400}));
    Mouse(SDL_MOUSEBUTTONUP, 150, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(input.PointerUpThisFrame(0));
    EXPECT_TRUE(input.PointerDownThisFrame(InputSystem::kMouseRight));
}

TEST_F(InputMapperTest, FingersTakeTheLowestFreeIdsAndTouchMouseEchoesAreIgnored) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    // The echo falls on the finger's own point, (200, 75) in the window being (400, 450) drawn, so
    // the position alone would not reveal it. The count of two held touches does.
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 75, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // SDL's echo
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    Frame();
    EXPECT_EQ(input.heldTouchCount(), 2);
    // Finger coordinates are fractions from the top left: 0.5 * 800 = 400 and (1 - 0.25) * 600 =
    // 450.
    EXPECT_EQ(input.PointerPosition(0), (Vec2{400, 450}));
    EXPECT_TRUE(input.PointerHeld(1));
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    Frame();
    EXPECT_FALSE(input.PointerHeld(0));
    Finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f);  // reuses id 0
    Frame();
    EXPECT_TRUE(input.PointerDownThisFrame(0));
    EXPECT_TRUE(input.PointerHeld(1));
}

TEST_F(InputMapperTest, KeysMapAndRepeatsAndUnknownKeysAreDropped) {
    const std::pair<SDL_Keycode, Key> table[] = {
        {SDLK_q, Key::Q},
        {SDLK_w, Key::W},
        {SDLK_f, Key::F},
        {SDLK_1, Key::Alpha1},
        {SDLK_F3, Key::F3},
        {SDLK_SPACE, Key::Space},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_CAPSLOCK, Key::None},
    };
    for (auto [sdl, key] : table) EXPECT_EQ(render::InputMapper::MapKey(sdl), key) << sdl;
    KeyEvent(SDL_KEYDOWN, SDLK_q);
    Frame();
    EXPECT_TRUE(input.KeyDownThisFrame(Key::Q));
    // The key was never released, so it must stay held without counting as a new press.
    KeyEvent(SDL_KEYDOWN, SDLK_q, 1);  // auto-repeat
    Frame();
    EXPECT_FALSE(input.KeyDownThisFrame(Key::Q));
    EXPECT_TRUE(input.KeyHeld(Key::Q));
    KeyEvent(SDL_KEYUP, SDLK_q);
    Frame();
    EXPECT_TRUE(input.KeyUpThisFrame(Key::Q));
}
