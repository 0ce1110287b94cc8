#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace platform {

namespace {

// Components that only lay out or draw: an object carrying nothing else hands pointer
// presses to its parent, so labels and icons on a button do not swallow its presses.
bool IsPassive(const Component& c) {
    // typeid on a reference gives the exact dynamic type, so a class derived from Image does not
    // match here and makes its object a control. A dynamic_cast would match it too.
    const std::type_info& t = typeid(c);
    return t == typeid(RectTransform) || t == typeid(Canvas) || t == typeid(CanvasGroup) ||
           t == typeid(Image) || t == typeid(RawImage) || t == typeid(Text);
}

// A handler may add or remove components, which would upset a loop over o.components() itself.
// Components added during a dispatch are not in the copy and miss that call.
void Snapshot(GameObject& o, std::vector<Component*>& out) {
    out.clear();
    for (auto& c : o.components()) out.push_back(c.get());
}

void Dispatch(GameObject& o, void (Component::*fn)(PointerEventData*), PointerEventData* data) {
    std::vector<Component*> comps;
    Snapshot(o, comps);
    // Taken before the first call, because a handler may destroy the object and o must not be
    // touched after that.
    Handle h = o.handle();
    for (Component* c : comps) {
        if (!HandleSlots::Alive(h)) return;
        // Tested right before each call, so a component that an earlier handler in this loop
        // disabled is skipped.
        if (HandleSlots::Alive(c->handle()) && c->isActiveAndEnabled()) (c->*fn)(data);
    }
}

void DispatchMouse(GameObject& o, void (Component::*fn)()) {
    std::vector<Component*> comps;
    Snapshot(o, comps);
    Handle h = o.handle();
    for (Component* c : comps) {
        if (!HandleSlots::Alive(h)) return;
        if (HandleSlots::Alive(c->handle()) && c->isActiveAndEnabled()) (c->*fn)();
    }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // The input system's place is before ours, so its input phase runs first; ProcessFrame
    // makes the order irrelevant anyway.
    world.System<InputSystem>();
    // Starting capacities, not limits. The lists are emptied with clear(), which keeps their
    // storage for the next pass.
    items_.reserve(256);
    hits_.reserve(16);
    // Pooled health bars bring their canvases in and out all through a fight.
    canvases_.reserve(256);
}

void UiSystem::AddCanvas(Canvas* c) {
    // A second add changes nothing, so the canvas keeps its place, which decides ties in
    // sortingOrder.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

// ---- layout ----

namespace {
// A backdrop's rect in pixels, each edge that lies on the safe area's edge moved out to the
// screen's edge (within half a pixel: the layout's rounding).
Rect BleedOverInsets(Rect r) {
    const Rect safe = Screen::SafeRect();
    constexpr float kSlack = 0.5f;
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    if (std::fabs(x0 - safe.xMin()) <= kSlack) x0 = 0;
    if (std::fabs(y0 - safe.yMin()) <= kSlack) y0 = 0;
    if (std::fabs(x1 - safe.xMax()) <= kSlack) x1 = static_cast<float>(Screen::width());
    if (std::fabs(y1 - safe.yMax()) <= kSlack) y1 = static_cast<float>(Screen::height());
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void UiSystem::Layout() {
    items_.clear();
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    // By sorting order, canvases of equal order in registration order. An insertion sort:
    // std::stable_sort takes a scratch buffer from the heap on every call, and this runs
    // every frame over a handful of canvases.
    for (size_t i = 1; i < roots_.size(); ++i) {
        Canvas* c = roots_[i];
        size_t j = i;
        for (; j > 0 && roots_[j - 1]->sortingOrder > c->sortingOrder; --j)
            roots_[j] = roots_[j - 1];
        roots_[j] = c;
    }
    for (Canvas* c : roots_) {
        c->UpdateScaleFactor();
        Visit(c->transform(), RectTransform::RootFrame(*c), 1.0f, true, *c);
    }
}

void UiSystem::Draw(World& world) {
    if (world.drawn()) {
        Layout();
        return;
    }
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateScaleFactor();
}

void UiSystem::Visit(Node& node, const RectTransform::Frame& frame, float alpha, bool blocks,
                     const Canvas& root) {
    GameObject& o = node.gameObject();
    if (!o.activeSelf()) return;
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            alpha *= Clamp01(g->alpha);
            blocks = blocks && g->blocksRaycasts;
        }
    }
    bool screen = root.renderMode == RenderMode::ScreenSpace;
    const auto* ownRect = o.GetComponent<RectTransform>();
    const bool bleed = ownRect && ownRect->bleed;
    float unit = screen ? root.EffectiveScaleFactor() : 1.0f;
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* s = dynamic_cast<Slider*>(c)) s->UpdateVisuals();
    }
    for (auto& comp : o.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g) continue;
        if (g->lastSize_ != frame.size) {
            g->lastSize_ = frame.size;
            g->OnRectTransformDimensionsChange();
        }
        if (!g->enabled()) continue;
        UiDrawItem item;
        item.kind = dynamic_cast<Text*>(g)       ? UiDrawItem::Kind::Text
                    : dynamic_cast<RawImage*>(g) ? UiDrawItem::Kind::RawImage
                                                 : UiDrawItem::Kind::Image;
        item.graphic = g;
        item.canvas = &root;
        Rect r = frame.CanvasRect();
        item.rect = {r.x * unit, r.y * unit, r.width * unit, r.height * unit};
        if (screen && bleed) item.rect = BleedOverInsets(item.rect);
        // Texts follow the element's scale (a fitted panel's labels shrink with it).
        item.unitScale = unit * std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
        item.color = g->color;
        item.color.a *= alpha;
        item.raycastable = screen && blocks && g->raycastTarget;
        items_.push_back(item);
    }
    for (Node* child : node.children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        Visit(*child, RectTransform::ChildFrame(frame, rt), alpha, blocks, root);
    }
}

// ---- ray casts ----

void UiSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    Layout();
    // The test comes before the decrement, so three items are visited as 2, 1, 0 and an empty list
    // not at all, without the unsigned index wrapping inside the loop.
    for (size_t i = items_.size(); i-- > 0;) {
        const UiDrawItem& it = items_[i];
        if (!it.raycastable || !it.rect.Contains(screen)) continue;
        out.push_back({&it.graphic->gameObject(), it.graphic, static_cast<int>(i), screen});
    }
}

GameObject* UiSystem::ControlFor(GameObject* hit) const {
    for (Node* n = hit ? &hit->transform() : nullptr; n; n = n->parent()) {
        GameObject& o = n->gameObject();
        // The root canvas ends the search and is no control itself: managers living on the
        // canvas object must not swallow presses on bare panels.
        if (auto* canvas = o.GetComponent<Canvas>())
            if (canvas->enabled() && canvas->isRootCanvas()) return nullptr;
        // Enabled state is not asked: an object whose only behaviour is disabled is still the
        // control, and Dispatch then calls nothing on it.
        for (auto& c : o.components())
            if (!IsPassive(*c)) return &o;
    }
    return nullptr;
}

GameObject* UiSystem::ControlAt(Vec2 screen) {
    RaycastAll(screen, hits_);
    // Only the top hit counts. If it leads to no control, controls further down are not tried.
    return hits_.empty() ? nullptr : ControlFor(hits_.front().gameObject);
}

GameObject* UiSystem::pressedControl(int id) const {
    if (id < 0 || id >= InputSystem::kMaxPointers) return nullptr;
    return pointers_[id].control.Get();
}

Component* UiSystem::ColliderAt(Vec2 pos) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    // The ray starts on the near plane, so a collider lying wholly between the eye and that plane
    // is not picked.
    Ray ray = cam->ScreenPointToRay(pos);
    RaycastHit hit{};
    if (!world_.System<PhysicsSystem>().Raycast(ray.origin, ray.direction, cam->farClipPlane,
                                                cam->cullingMask, hit))
        return nullptr;
    return hit.collider;
}

// ---- routing ----

int UiSystem::routing_ = 0;

bool UiSystem::routing() { return routing_ > 0; }

void UiSystem::Input(World& world) {
    InputSystem& input = world.System<InputSystem>();
    input.ProcessFrame(world);
    struct Routing {
        Routing() { ++routing_; }
        ~Routing() { --routing_; }
    } routing;
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.pointerId >= InputSystem::kMaxTouches) continue;  // right/middle mouse buttons
        PointerState& p = pointers_[e.pointerId];
        switch (e.phase) {
            case PointerPhase::Down: Press(p, e.pointerId, e.position); break;
            case PointerPhase::Move: p.data.position = e.position; break;
            case PointerPhase::Up:
                if (!p.pressed) break;
                p.data.position = e.position;
                FlushDrag(p);
                Release(p, e.position);
                break;
        }
    }
    for (PointerState& p : pointers_) {
        if (!p.pressed) continue;
        FlushDrag(p);
        CheckColliderExit(p);
    }
}

void UiSystem::Press(PointerState& p, int id, Vec2 pos) {
    // Clears whatever an earlier press left behind, including dragging and colliderExited.
    p = {};
    p.pressed = true;
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = pos;
    p.lastDelivered = pos;
    GameObject* control = ControlAt(pos);
    if (control) {
        // Stored before the dispatch, so pressedControl() already answers inside OnPointerDown.
        p.control = control;
        p.data.pointerPress = control;
        Dispatch(*control, &Component::OnPointerDown, &p.data);
        if (!collidersUnderControls_) return;
    }
    if (Component* col = ColliderAt(pos)) {
        p.collider = col;
        DispatchMouse(col->gameObject(), &Component::OnMouseDown);
    }
}

void UiSystem::FlushDrag(PointerState& p) {
    // Compares with the last delivered position, so a pointer that moved away and came back within
    // the frame causes no drag.
    if (p.data.position == p.lastDelivered) return;
    p.data.delta = p.data.position - p.lastDelivered;
    p.lastDelivered = p.data.position;
    p.data.dragging = true;
    if (GameObject* control = p.control.Get()) {
        p.data.pointerPress = control;
        Dispatch(*control, &Component::OnDrag, &p.data);
    }
}

void UiSystem::CheckColliderExit(PointerState& p) {
    Component* col = p.collider.Get();
    if (!col || p.colliderExited) return;
    // Checked each frame even for a still pointer, so a collider that moves away or gets covered
    // counts as left. The flag then holds until the next press, even if the pointer returns.
    if (ColliderAt(p.data.position) == col) return;
    p.colliderExited = true;
    DispatchMouse(col->gameObject(), &Component::OnMouseExit);
}

void UiSystem::Release(PointerState& p, Vec2 pos) {
    p.pressed = false;
    p.data.delta = {};
    if (GameObject* control = p.control.Get()) {
        p.data.pointerPress = control;
        Dispatch(*control, &Component::OnPointerUp, &p.data);
        // OnPointerUp may have destroyed, moved or hidden the control. The Ref is read again
        // first, and ControlAt works on a new layout.
        if (p.control.Get() == control && ControlAt(pos) == control) {
            std::vector<Component*> comps;
            Snapshot(*control, comps);
            for (Component* c : comps) {
                if (!HandleSlots::Alive(c->handle())) continue;
                if (auto* b = dynamic_cast<Button*>(c))
                    b->Click();
                else if (auto* t = dynamic_cast<Toggle*>(c))
                    t->Click();
            }
        }
    }
    if (p.collider.Get()) {
        CheckColliderExit(p);
        // Read again, because an OnMouseExit handler may just have destroyed the collider.
        if (Component* col = p.collider.Get())
            DispatchMouse(col->gameObject(), &Component::OnMouseUp);
    }
    p.control.Reset();
    p.collider.Reset();
}

}  // namespace platform
