#pragma once
// Turns SDL events into the platform's input injection: the left mouse button is pointer 0,
// the right and middle ones InputSystem's mouse pointers; each finger takes the lowest
// free touch id (the first finger is 0, the primary pointer, as the left button is); keys map onto
// platform::Key and unknown keys are dropped. Positions become screen pixels with the origin at the
// bottom left, scaled from window to drawable coordinates. Mouse events SDL synthesises from
// touches are ignored, so a finger is never reported twice.
//
// Game controllers: the first one plugged in is opened and read (buttons by place, the left
// stick with y upwards); when it is unplugged the next one present takes over, and with none
// left the input system hears that the controller is gone. Needs SDL's game controller
// subsystem (the window starts it; without it no controller events arrive).
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace platform {
class InputSystem;
}

namespace render {

class InputMapper {
public:
    ~InputMapper();

    /// Drawable size and window size (they differ on high-density screens).
    void SetSizes(int drawableW, int drawableH, int windowW, int windowH);
    /// Feeds one event; returns true when it was an input event.
    bool Handle(const SDL_Event& e, platform::InputSystem& input);
    /// Releases everything held (focus lost).
    void ReleaseAll(platform::InputSystem& input);

    static platform::Key MapKey(SDL_Keycode key);
    /// Closes the open controller (before SDL's controller subsystem goes).
    void CloseController();

private:
    platform::Vec2 FromWindow(float x, float y) const;
    platform::Vec2 FromTouch(float nx, float ny) const;
    int PointerForFinger(SDL_FingerID f, bool allocate);
    void OpenController(int deviceIndex, platform::InputSystem& input);
    void OpenAnyController(platform::InputSystem& input);

    int drawW_ = 1, drawH_ = 1, winW_ = 1, winH_ = 1;
    struct Finger {
        bool used = false;
        SDL_FingerID id = 0;
    };
    std::array<Finger, 10> fingers_{};  // InputSystem::kMaxTouches
    bool mouseHeld_[3] = {false, false, false};
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
};

}  // namespace render
