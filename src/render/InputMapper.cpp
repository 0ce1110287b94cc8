/*
 * Handle translates one SDL event at a time into Inject calls on the input system, converting
 * positions, keys, buttons and axes with the small helpers. Between events it remembers which
 * finger owns which pointer slot, which mouse buttons are down and which controller is open; these
 * decide whether later moves and releases are passed on. SetSizes has to be given the current
 * sizes before positions come out right, since both conversions start from 1 by 1.
 */
#include "render/InputMapper.h"

#include "platform/input/InputSystem.h"

namespace render {

using platform::Key;
using platform::PointerPhase;
using platform::Vec2;

namespace {
// On false, out is left unset, so the result must be tested before out is read.
bool PadButton(Uint8 b, platform::GamepadButton& out) {
    using platform::GamepadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        default: return false;
    }
}

// Sint16 reaches further below zero than above, so each side is divided by its own limit: -32768
// gives exactly -1, 32767 exactly 1, and 0 stays 0.
float AxisValue(Sint16 v) {
    return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f;
}
}  // namespace

InputMapper::~InputMapper() { CloseController(); }

// Can be called repeatedly, so the destructor may follow an explicit call. The id goes back to -1,
// which no SDL instance id uses, so late events of the closed controller no longer match.
void InputMapper::CloseController() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
}

void InputMapper::OpenController(int deviceIndex, platform::InputSystem& input) {
    // While one controller is open, further ones are ignored.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) return;
    // The device index serves only for opening and shifts as devices come and go; later events
    // carry the instance id, so that is what is kept for comparison.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    input.InjectGamepadConnected(true);
}

void InputMapper::OpenAnyController(platform::InputSystem& input) {
    // Ends at the first controller that opens; one that fails to open leaves controller_ null and
    // the search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i, input);
}

// Sizes of zero or less become 1, which keeps the divisions in FromWindow defined.
void InputMapper::SetSizes(int drawableW, int drawableH, int windowW, int windowH) {
    drawW_ = drawableW > 0 ? drawableW : 1;
    drawH_ = drawableH > 0 ? drawableH : 1;
    winW_ = windowW > 0 ? windowW : 1;
    winH_ = windowH > 0 ? windowH : 1;
}

// With a 2000x1000 drawable and a 1000x500 window both scales are 2, so window point (100, 50)
// becomes (200, 1000 - 100) = (200, 900).
Vec2 InputMapper::FromWindow(float x, float y) const {
    float sx = static_cast<float>(drawW_) / static_cast<float>(winW_);
    float sy = static_cast<float>(drawH_) / static_cast<float>(winH_);
    return {x * sx, static_cast<float>(drawH_) - y * sy};
}

// SDL gives touches as fractions of the window from its top left: (0.25, 0.25) on a 2000x1000
// drawable becomes (500, 750).
Vec2 InputMapper::FromTouch(float nx, float ny) const {
    return {nx * static_cast<float>(drawW_), (1.0f - ny) * static_cast<float>(drawH_)};
}

// Looks for the finger's existing slot first, so a finger already known keeps its pointer for the
// whole touch. A new one takes the lowest free slot: with 0 lifted and 1 still held, the next
// finger gets 0. Returns -1 for an unknown finger when allocate is false, or when no slot is free.
int InputMapper::PointerForFinger(SDL_FingerID f, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].id == f) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        // The left button shares pointer 0; a finger never takes it while the button is down.
        if (fingers_[i].used || (i == 0 && mouseHeld_[0])) continue;
        fingers_[i] = {true, f};
        return static_cast<int>(i);
    }
    return -1;
}

// True means the event was of an input kind, even when it was then dropped, such as an unmapped
// key or another controller's button.
bool InputMapper::Handle(const SDL_Event& e, platform::InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b < 0) return true;
            int id = platform::InputSystem::MouseButtonPointer(b);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && b == 0 && fingers_[0].used) return true;  // a finger holds pointer 0
            // Read by PointerForFinger to keep fingers off slot 0, and by mouse motion to decide
            // whether the right and middle pointers move.
            mouseHeld_[b] = down;
            input.InjectPointer(
                id, down ? PointerPhase::Down : PointerPhase::Up,
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // The primary pointer's position follows the mouse even when no button is held.
            for (int b = 0; b < 3; ++b)
                if ((b == 0 && !fingers_[0].used) || (b > 0 && mouseHeld_[b]))
                    input.InjectPointer(platform::InputSystem::MouseButtonPointer(b),
                                        PointerPhase::Move, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            // Only a touch going down may claim a slot; motion or release of a finger that never
            // got one yields -1 and is dropped.
            int id = PointerForFinger(e.tfinger.fingerId, down);
            if (id < 0) return true;
            PointerPhase phase = down                     ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            input.InjectPointer(id, phase, FromTouch(e.tfinger.x, e.tfinger.y));
            // Freed only after the Up has gone out, so the pointer is released before another
            // finger can reuse it.
            if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(id)].used = false;
            return true;
        }
        // In this event which is a device index, while in the removal event below it is an
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which, input); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == controllerId_) {
                // Has to come before OpenAnyController, which does nothing while controller_ is
                // set.
                CloseController();
                // The unplugged controller's buttons and stick let go before another takes over.
                input.InjectGamepadConnected(false);
                OpenAnyController(input);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which != controllerId_) return true;
            // SDL's stick y grows downwards, so LeftY is negated: pushed fully up, -32768 becomes
            // -1 and is injected as 1. The other axes are dropped.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                input.InjectGamepadAxis(platform::GamepadAxis::LeftX, AxisValue(e.caxis.value));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                input.InjectGamepadAxis(platform::GamepadAxis::LeftY, -AxisValue(e.caxis.value));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            platform::GamepadButton b;
            if (e.cbutton.which == controllerId_ && PadButton(e.cbutton.button, b))
                input.InjectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = MapKey(e.key.keysym.sym);
            // Auto-repeat downs are left out, so a held key is injected as one press; releases
            // always pass.
            if (k != Key::None && !(e.type == SDL_KEYDOWN && e.key.repeat))
                input.InjectKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

void InputMapper::ReleaseAll(platform::InputSystem& input) {
    input.ReleaseAll();
    // A finger still on the screen loses its slot, so its later motion and release are dropped
    // until it touches down again.
    for (auto& f : fingers_) f.used = false;
    for (bool& m : mouseHeld_) m = false;
}

// Letters, digits and F1 to F12 are mapped by offset, which needs those runs in Key to be
// consecutive and in SDL's order: SDLK_c - SDLK_a is 2, giving Key::A + 2. Keycodes follow the
// keyboard layout, not the physical key position.
Key InputMapper::MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

}  // namespace render
