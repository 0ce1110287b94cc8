#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Screen.h"

namespace platform {

RR_REGISTER_COMPONENT(RectTransform);

Rect RectTransform::Frame::CanvasRect() const {
    // A negative scale swaps the mapped corners, hence min and fabs. With origin.x 50, scale.x -2
    // and local x 0..10 the corners land at 50 and 30, giving x 30 and width 20.
    Rect l = LocalRect();
    Vec2 a = ToCanvas(l.min()), b = ToCanvas(l.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

namespace {
// Only x is tested for NaN; when it is set, both components are taken from the portrait value.
Vec2 Given(Vec2 portrait, Vec2 landscape) { return std::isnan(portrait.x) ? landscape : portrait; }
}  // namespace

RectTransform::Placement RectTransform::placement() const {
    Placement p{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    // A square screen counts as landscape.
    if (Screen::height() <= Screen::width()) return p;
    p.anchorMin = Given(portrait.anchorMin, p.anchorMin);
    p.anchorMax = Given(portrait.anchorMax, p.anchorMax);
    p.pivot = Given(portrait.pivot, p.pivot);
    p.anchoredPosition = Given(portrait.anchoredPosition, p.anchoredPosition);
    p.sizeDelta = Given(portrait.sizeDelta, p.sizeDelta);
    return p;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const RectTransform* rt) {
    if (!rt) return parent;
    const Placement p = rt->placement();
    Rect pr = parent.LocalRect();
    Frame f;
    f.size = {pr.width * (p.anchorMax.x - p.anchorMin.x) + p.sizeDelta.x,
              pr.height * (p.anchorMax.y - p.anchorMin.y) + p.sizeDelta.y};
    Vec2 anchor{pr.x + pr.width * (p.anchorMin.x + (p.anchorMax.x - p.anchorMin.x) * p.pivot.x),
                pr.y + pr.height * (p.anchorMin.y + (p.anchorMax.y - p.anchorMin.y) * p.pivot.y)};
    f.origin = parent.ToCanvas(anchor + p.anchoredPosition);
    Vec3 s = rt->transform().localScale();
    const float fit = rt->FitScale(f.size, {pr.width, pr.height});
    f.scale = {parent.scale.x * s.x * fit, parent.scale.y * s.y * fit};
    f.pivot = p.pivot;
    return f;
}

RectTransform::Frame RectTransform::RootFrame(const Canvas& c) {
    Frame f;
    if (c.renderMode == RenderMode::ScreenSpace) {
        const Rect safe = c.SafeCanvasRect();
        f.origin = safe.min();
        f.size = safe.size();
        f.pivot = {0, 0};
    } else if (auto* rt = c.GetComponent<RectTransform>()) {
        f.size = rt->sizeDelta;
        f.pivot = rt->pivot;
    }
    return f;
}

float RectTransform::FitScale(Vec2 size, Vec2 parentSize) const {
    if (!(fitInParent.x > 0) || !(fitInParent.y > 0)) return 1.0f;
    const float roomX = parentSize.x * fitInParent.x - 2 * fitMargin;
    const float roomY = parentSize.y * fitInParent.y - 2 * fitMargin;
    float fit = 1.0f;
    if (size.x > 0 && roomX < size.x) fit = std::min(fit, roomX / size.x);
    if (size.y > 0 && roomY < size.y) fit = std::min(fit, roomY / size.y);
    // A parent too small for anything still leaves the element a visible, hittable size.
    return std::max(fit, 0.05f);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: later hits overwrite found, so the outermost
    // enabled one wins.
    for (const Node* n = &transform(); n; n = n->parent())
        if (auto* c = n->gameObject().GetComponent<Canvas>())
            if (c->enabled()) found = c;
    return found;
}

namespace {

bool FrameOf(const Node& n, const Canvas& root, RectTransform::Frame& out) {
    if (&n == &root.transform()) {
        out = RectTransform::RootFrame(root);
        return true;
    }
    if (!n.parent()) return false;
    RectTransform::Frame parent;
    if (!FrameOf(*n.parent(), root, parent)) return false;
    out = RectTransform::ChildFrame(parent, n.gameObject().GetComponent<RectTransform>());
    return true;
}

}  // namespace

bool RectTransform::GetFrame(Frame& out) const {
    Canvas* root = rootCanvas();
    return root && FrameOf(transform(), *root, out);
}

Rect RectTransform::rect() const {
    Frame f;
    if (!GetFrame(f)) return {};
    return f.LocalRect();
}

bool RectTransform::GetScreenRect(Rect& out) const {
    Canvas* root = rootCanvas();
    Frame f;
    if (!root || root->renderMode != RenderMode::ScreenSpace || !FrameOf(transform(), *root, f))
        return false;
    Rect r = f.CanvasRect();
    float s = root->EffectiveScaleFactor();
    out = {r.x * s, r.y * s, r.width * s, r.height * s};
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Canvas* root = rootCanvas();
    Frame f;
    if (!root || root->renderMode != RenderMode::ScreenSpace || !FrameOf(transform(), *root, f))
        return false;
    // A zero scale cannot be inverted; the division below needs both axes non-zero.
    if (f.scale.x == 0 || f.scale.y == 0) return false;
    float s = root->EffectiveScaleFactor();
    Vec2 c{screen.x / s, screen.y / s};
    // Inverse of Frame::ToCanvas, after pixels were turned into canvas units.
    local = {(c.x - f.origin.x) / f.scale.x, (c.y - f.origin.y) / f.scale.y};
    return true;
}

}  // namespace platform
