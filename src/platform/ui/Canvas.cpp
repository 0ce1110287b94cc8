#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Screen.h"

namespace platform {

RR_REGISTER_COMPONENT(Canvas);

Vec2 Canvas::ScreenCanvasSize() const {
    float s = EffectiveScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Rect Canvas::SafeCanvasRect() const {
    const float s = EffectiveScaleFactor();
    const Rect r = Screen::SafeRect();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas's own component is not counted; a disabled Canvas is
    // passed over and the walk goes on up.
    for (const Node* n = transform().parent(); n; n = n->parent())
        if (auto* c = n->gameObject().GetComponent<Canvas>())
            if (c->enabled()) return false;
    return true;
}

namespace {
float gUserScale = 1.0f;
}

void Canvas::SetUserScale(float scale) { gUserScale = scale > 0 ? scale : 1.0f; }
float Canvas::userScale() { return gUserScale; }

void Canvas::UpdateScaleFactor() {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    float m = Clamp01(matchWidthOrHeight);
    float w = static_cast<float>(Screen::width()) / referenceResolution.x;
    float h = static_cast<float>(Screen::height()) / referenceResolution.y;
    scaleFactor =
        std::pow(w, 1 - m) * std::pow(h, m) * (heldUserScale_ > 0 ? heldUserScale_ : gUserScale);
}

void Canvas::HoldUserScale(bool hold) { heldUserScale_ = hold ? gUserScale : 0.0f; }

void Canvas::OnEnable() {
    UpdateScaleFactor();  // right from the first frame, before any layout ran
    World::Current().System<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = World::Current().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace platform
