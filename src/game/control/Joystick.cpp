#include "game/control/Joystick.h"

#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "game/frame/Singleton.h"
#include "game/replay/ReplayInputs.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/ui/PointerEventData.h"

namespace game {

RR_REGISTER_COMPONENT(Joystick);

namespace {
Singleton<Joystick> gStick;

void SetShown(const platform::Ref<platform::RectTransform>& r, bool on) {
    if (platform::RectTransform* t = r.Get()) t->gameObject().SetActive(on);
}
}  // namespace

Joystick::~Joystick() = default;

Joystick* Joystick::Instance() { return gStick.Get(); }

JoystickSkill* Joystick::Handle(int slot) const {
    switch (slot) {
        case 1: return handle1.Get();
        case 2: return handle2.Get();
        case 3: return handle3.Get();
        case 4: return handle4.Get();
        case 5: return handle5.Get();
        default: return nullptr;
    }
}

void Joystick::Awake() {
    if (!gStick.Register(*this, SingletonRule::FirstStaysLaterIgnored)) return;
    // Hidden until there is a hero to steer (the hero change shows it).
    gameObject().SetActive(false);
}

void Joystick::OnDestroy() { gStick.Unregister(*this); }

// Looks up the area and the nearest canvas above this node, keeping what is already found. It is
// called from several entry points because a press or a rest-point query may come before Start.
void Joystick::TakeRects() {
    if (!baseRect) baseRect = GetComponent<platform::RectTransform>();
    if (!canvas) {
        for (platform::Node* n = transform().parent(); n && !canvas; n = n->parent())
            canvas = n->gameObject().GetComponent<platform::Canvas>();
    }
}

void Joystick::Start() {
    TakeRects();
    SetShown(background, false);
}

void Joystick::OnEnable() { SetShown(skillHandle, true); }

void Joystick::OnDisable() {
    SetShown(skillHandle, false);
    // Drops a held stick, so no deflection remains for the time it is hidden.
    OnPointerUp(nullptr);
}

bool Joystick::IsHeld() const {
    const platform::RectTransform* b = background.Get();
    return b && b->gameObject().activeSelf();
}

bool Joystick::HeroStaggered() const {
    const PlayerManager* pm = PlayerManager::Instance();
    const UnitBace* h = pm ? pm->Hero() : nullptr;
    // Without a hero, presses and drags are refused. The release does not ask, so it can clear the
    // stick at any time.
    if (!h) return true;
    return h->anim && h->anim->IsInState("getHit");
}

// A base 200 wide at scale 1.5 gives 150 pixels. A missing base gives zero, a missing canvas a
// scale of 1.
platform::Vec2 Joystick::RadiusPixels() const {
    const platform::RectTransform* b = background.Get();
    const platform::Canvas* c = canvas.Get();
    const platform::Vec2 r = b ? b->size() * 0.5f : platform::Vec2{};
    return r * (c ? c->EffectiveScaleFactor() : 1.0f);
}

platform::Vec2 Joystick::RestScreenPoint() {
    TakeRects();
    const platform::RectTransform* area = baseRect.Get();
    platform::Rect r;
    if (!area || !area->GetScreenRect(r)) return {};
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    return {r.x + restPosition.x * scale, r.y + restPosition.y * scale};
}

platform::Vec2 Joystick::ScreenPointToAnchoredPosition(platform::Vec2 screenPosition) const {
    const platform::RectTransform* area = baseRect.Get();
    const platform::RectTransform* b = background.Get();
    platform::Vec2 local;
    if (!area || !b || !area->ScreenPointToLocalPoint(screenPosition, local)) return {};
    const platform::Vec2 size = area->size();
    // Moves the origin from the area's corner to the base's anchor: in a 400 by 200 area with the
    // anchor at its middle, the local point (250, 120) becomes (50, 20). An anchor at (0, 0)
    // changes nothing.
    return {local.x - b->anchorMax.x * size.x, local.y - b->anchorMax.y * size.y};
}

// Lengths above 0 and up to 1 leave `input` as it is, so the caller must have stored the raw
// deflection beforehand.
void Joystick::HandleInput(float magnitude, platform::Vec2 normalised, platform::Vec2) {
    if (magnitude > 1)
        input = normalised;
    else if (magnitude == 0)
        input = {};
}

bool Joystick::FromAnotherPointer(int pointer) const {
    return IsHeld() && heldBy_ != kNoPointer && pointer != heldBy_;
}

void Joystick::Press(int pointer, platform::Vec2 base, platform::Vec2 screen) {
    if (HeroStaggered() || FromAnotherPointer(pointer)) return;
    TakeRects();
    heldBy_ = pointer;
    touchMovePosition = screen;
    if (platform::RectTransform* b = background.Get()) {
        b->anchoredPosition = base;
        b->gameObject().SetActive(true);
    }
}

void Joystick::Deflect(int pointer, platform::Vec2 deflection) {
    if (HeroStaggered() || FromAnotherPointer(pointer)) return;
    TakeRects();
    const platform::RectTransform* b = background.Get();
    if (!b) return;
    const platform::Vec2 radius = b->size() * 0.5f;
    input = deflection;
    HandleInput(input.Magnitude(), input.Normalized(), radius);
    if (platform::RectTransform* knob = handle.Get())
        knob->anchoredPosition = {input.x * radius.x, input.y * radius.y};
}

void Joystick::Release(int pointer) {
    if (FromAnotherPointer(pointer)) return;
    LetGo();
}

void Joystick::LetGo() {
    heldBy_ = kNoPointer;
    input = {};
    if (platform::RectTransform* knob = handle.Get()) knob->anchoredPosition = {};
    SetShown(background, false);
}

void Joystick::OnPointerDown(platform::PointerEventData* eventData) {
    if (!eventData) return;
    TakeRects();
    const platform::Vec2 base = ScreenPointToAnchoredPosition(eventData->position);
    uint8_t b[12];
    const ReplayInputs::Routed r(InputChannel::stickPress,
                                 ReplayInputs::Pack(b, eventData->pointerId, base), 12);
    Press(eventData->pointerId, base, eventData->position);
}

void Joystick::OnDrag(platform::PointerEventData* eventData) {
    if (!eventData || HeroStaggered() || FromAnotherPointer(eventData->pointerId)) return;
    TakeRects();
    const platform::RectTransform* b = background.Get();
    if (!b) return;
    const platform::Vec2 radius = b->size() * 0.5f;
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    if (radius.x <= 0 || radius.y <= 0) return;
    const platform::Vec2 d = eventData->position - touchMovePosition;
    const platform::Vec2 deflection{d.x / (radius.x * scale), d.y / (radius.y * scale)};
    uint8_t bytes[12];
    const ReplayInputs::Routed r(InputChannel::stickDrag,
                                 ReplayInputs::Pack(bytes, eventData->pointerId, deflection), 12);
    Deflect(eventData->pointerId, deflection);
}

void Joystick::OnPointerUp(platform::PointerEventData* eventData) {
    // Without pointer data it is code dropping the stick, whoever holds it.
    if (!eventData) {
        LetGo();
        return;
    }
    uint8_t b[12];
    const ReplayInputs::Routed r(InputChannel::stickRelease,
                                 ReplayInputs::Pack(b, eventData->pointerId, {}), 4);
    Release(eventData->pointerId);
}

}  // namespace game
