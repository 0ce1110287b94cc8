#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

RR_REGISTER_COMPONENT(RectTransform);

Rect RectTransform::Frame::CanvasRect() const {
    Rect l = LocalRect();
    Vec2 a = ToCanvas(l.min()), b = ToCanvas(l.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const RectTransform* rt) {
    if (!rt) return parent;
    Rect pr = parent.LocalRect();
    Frame f;
    f.size = {pr.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
              pr.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
    Vec2 anchor{
        pr.x + pr.width * (rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x),
        pr.y + pr.height * (rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y)};
    f.origin = parent.ToCanvas(anchor + rt->anchoredPosition);
    Vec3 s = rt->transform().localScale();
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    f.pivot = rt->pivot;
    return f;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Node* n = &transform(); n; n = n->parent())
        if (auto* c = n->gameObject().GetComponent<Canvas>())
            if (c->enabled()) found = c;
    return found;
}

namespace {

// Frame of the canvas object itself: the whole screen for screen canvases, the canvas's own
// rect (about its pivot) for world canvases.
RectTransform::Frame CanvasFrame(const Canvas& c) {
    RectTransform::Frame f;
    if (c.renderMode == RenderMode::ScreenSpace) {
        f.size = c.ScreenCanvasSize();
        f.pivot = {0, 0};
    } else if (auto* rt = c.GetComponent<RectTransform>()) {
        f.size = rt->sizeDelta;
        f.pivot = rt->pivot;
    }
    return f;
}

bool FrameOf(const Node& n, const Canvas& root, RectTransform::Frame& out) {
    if (&n == &root.transform()) {
        out = CanvasFrame(root);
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
    if (f.scale.x == 0 || f.scale.y == 0) return false;
    float s = root->EffectiveScaleFactor();
    Vec2 c{screen.x / s, screen.y / s};
    local = {(c.x - f.origin.x) / f.scale.x, (c.y - f.origin.y) / f.scale.y};
    return true;
}

}  // namespace platform
