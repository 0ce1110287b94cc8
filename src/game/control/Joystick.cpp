#include "game/control/Joystick.h"

#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "game/frame/Singleton.h"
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
    OnPointerUp(nullptr);
}

bool Joystick::IsHeld() const {
    const platform::RectTransform* b = background.Get();
    return b && b->gameObject().activeSelf();
}

bool Joystick::HeroStaggered() const {
    const PlayerManager* pm = PlayerManager::Instance();
    const UnitBace* h = pm ? pm->Hero() : nullptr;
    if (!h) return true;
    return h->anim && h->anim->IsInState("getHit");
}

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
    return {local.x - b->anchorMax.x * size.x, local.y - b->anchorMax.y * size.y};
}

void Joystick::HandleInput(float magnitude, platform::Vec2 normalised, platform::Vec2) {
    if (magnitude > 1)
        input = normalised;
    else if (magnitude == 0)
        input = {};
}

bool Joystick::FromAnotherPointer(const platform::PointerEventData* eventData) const {
    return eventData && IsHeld() && heldBy_ != kNoPointer && eventData->pointerId != heldBy_;
}

void Joystick::OnPointerDown(platform::PointerEventData* eventData) {
    if (!eventData || HeroStaggered() || FromAnotherPointer(eventData)) return;
    TakeRects();
    heldBy_ = eventData->pointerId;
    touchMovePosition = eventData->position;
    if (platform::RectTransform* b = background.Get()) {
        b->anchoredPosition = ScreenPointToAnchoredPosition(eventData->position);
        b->gameObject().SetActive(true);
    }
}

void Joystick::OnDrag(platform::PointerEventData* eventData) {
    if (!eventData || HeroStaggered() || FromAnotherPointer(eventData)) return;
    TakeRects();
    const platform::RectTransform* b = background.Get();
    if (!b) return;
    const platform::Vec2 radius = b->size() * 0.5f;
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    if (radius.x <= 0 || radius.y <= 0) return;
    const platform::Vec2 d = eventData->position - touchMovePosition;
    input = {d.x / (radius.x * scale), d.y / (radius.y * scale)};
    HandleInput(input.Magnitude(), input.Normalized(), radius);
    if (platform::RectTransform* knob = handle.Get())
        knob->anchoredPosition = {input.x * radius.x, input.y * radius.y};
}

void Joystick::OnPointerUp(platform::PointerEventData* eventData) {
    if (FromAnotherPointer(eventData)) return;
    heldBy_ = kNoPointer;
    input = {};
    if (platform::RectTransform* knob = handle.Get()) knob->anchoredPosition = {};
    SetShown(background, false);
}

}  // namespace game
