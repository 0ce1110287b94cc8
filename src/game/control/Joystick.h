#pragma once
// The floating movement stick on the HUD canvas. Its base shows where the finger goes down
// and the knob follows the finger within the base's radius; the deflection (`input`,
// length at most 1, no dead zone) is read by the party manager every fixed step through the
// knob's anchored position. The stick also holds the five skill buttons (handle1..5, under
// skillHandle, shown while the stick is active).
//
// One instance (Instance()): the first stick registers itself when created and deactivates
// its object; the hero change activates it. Press, drag and release come from the pointer
// on the stick area, from skill buttons whose skill may be cast while moving (with their
// own pointer data), from the arrow keys and the controller (PadInput), and release without
// pointer data from code that drops the stick.
//
// The stick belongs to the pointer that pressed it (a finger id, the controller's -1) until
// that pointer lets go: with two thumbs down, another pointer's press, drag or release
// (a moving skill's button pressed while the stick is held) leaves it alone. A release
// without pointer data drops it whoever holds it.
//
// Layout the code expects (scene data): the stick area's rect with pivot (0, 0); the base
// (`background`) anchored at (0, 0) of the area; the knob (`handle`) a child of the base,
// centred.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

class JoystickSkill;

class Joystick : public platform::Component {
public:
    ~Joystick() override;

    /// The registered stick, or nullptr.
    static Joystick* Instance();

    platform::Ref<JoystickSkill> handle1, handle2, handle3, handle4, handle5;
    platform::Ref<platform::RectTransform> handle;       // the knob
    platform::Ref<platform::RectTransform> skillHandle;  // group of the skill buttons
    platform::Ref<platform::RectTransform> background;   // the base
    platform::Vec2 input;                                // deflection, length <= 1
    platform::Vec2 touchMovePosition;                    // screen pixels where the touch went down
    platform::Ref<platform::RectTransform> baseRect;     // the stick area (first frame)
    platform::Ref<platform::Canvas> canvas;              // the canvas above (first frame)
    platform::Vec2
        restPosition;  // canvas units in the stick area: where keys and controllers press it

    /// The skill button of slot 1..5, or nullptr.
    JoystickSkill* Handle(int slot) const;
    /// Whether a touch (or key) holds the stick: the base is shown.
    bool IsHeld() const;
    /// The base's radius in screen pixels (half its size times the canvas scale).
    platform::Vec2 RadiusPixels() const;
    /// restPosition in screen pixels (the stick area's origin when it cannot be placed).
    platform::Vec2 RestScreenPoint();

    /// Screen point -> the base's anchored position inside the stick area; (0, 0) when
    /// the point does not convert.
    platform::Vec2 ScreenPointToAnchoredPosition(platform::Vec2 screenPosition) const;
    /// Clamps `input` to the unit circle (radius is not used).
    void HandleInput(float magnitude, platform::Vec2 normalised, platform::Vec2 radius);

    // The stick in the game's terms, what the pointer handlers below come down to (and what
    // a replay plays back): `pointer` is the finger id (the controller's -1).
    /// The pointer presses the stick, its base shown at `base` (the base's anchored position
    /// in the stick area; only for the eye) and, for a finger, `screen` where it went down.
    /// Ignored while the hero is staggered or another pointer holds the stick.
    void Press(int pointer, platform::Vec2 base, platform::Vec2 screen = {});
    /// The pointer holding the stick deflects it by `deflection` (clamped to length 1).
    void Deflect(int pointer, platform::Vec2 deflection);
    /// The pointer lets go (ignored while another one holds the stick).
    void Release(int pointer);

    void OnPointerDown(platform::PointerEventData* eventData) override;
    void OnDrag(platform::PointerEventData* eventData) override;
    void OnPointerUp(platform::PointerEventData* eventData) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("handle1", &Joystick::handle1)
            .Field("handle2", &Joystick::handle2)
            .Field("handle3", &Joystick::handle3)
            .Field("handle4", &Joystick::handle4)
            .Field("handle5", &Joystick::handle5)
            .Field("handle", &Joystick::handle)
            .Field("skillHandle", &Joystick::skillHandle)
            .Field("background", &Joystick::background)
            .Field("restPosition", &Joystick::restPosition);
    }

private:
    static constexpr int kNoPointer = -1000;  // no pointer id is this low (the pad is -1)

    void TakeRects();
    /// Whether a pointer other than the one holding the stick sent this event.
    bool FromAnotherPointer(int pointer) const;
    void LetGo();

    int heldBy_ = kNoPointer;
    bool HeroStaggered() const;
};

}  // namespace game
