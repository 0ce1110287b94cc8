#pragma once
// The UI of one world: layout of every canvas, the draw list for the renderer, UI ray casts
// and pointer routing. In a world that nothing draws (World::drawn) there is no layout
// pass of its own and the GUI labels are not recorded.
//
// Pointer routing (input phase, after InputSystem has applied the frame's events; each touch
// pointer on its own, its events in order; the right and middle mouse buttons are not
// routed):
//   press    The top-most graphic under the pointer that is a raycast target (see
//            RaycastAll) decides: the control is the first object from it up to its canvas
//            that carries a behaviour, i.e. any component other than the plain layout and
//            drawing ones (RectTransform, Canvas, CanvasGroup, Image, RawImage, Text; game
//            subclasses of those count as behaviours). Its components get OnPointerDown.
//            With no control under the pointer, the ray from the main camera through the
//            point picks the nearest collider on the camera's culling layers (up to its far
//            plane); that object's components get OnMouseDown. With
//            SetCollidersUnderControls(true) the collider gets its press even when a control
//            took it (game code then tells UI presses apart itself, e.g. by counting
//            RaycastAll hits).
//            The root canvas object itself is never a control.
//   drag     While pressed, a pointer that moved gets one OnDrag per frame on the control.
//   release  The control gets OnPointerUp wherever the pointer is; if the control under
//            the pointer is then the same object, its Buttons and Toggles are clicked.
//            A pressed collider gets OnMouseExit once, the first frame the pointer is no
//            longer over it (at the latest right before the release), and OnMouseUp at the
//            release wherever the pointer is.
// Handlers run on components that are active and enabled at the time of the call; they
// may create, destroy, activate or move anything (targets are held as weak references and
// each call walks a snapshot of the object's components).
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vec2.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawItem.h"

namespace platform {

class Canvas;
class Collider;
class Component;
class GameObject;
class Node;

class UiSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;
    explicit UiSystem(World& world);

    /// Every raycast-target graphic whose rect contains the screen point, on screen canvases,
    /// active, enabled and not under a CanvasGroup with blocksRaycasts false; top-most
    /// first. Clears out first; lays the UI out anew, so it sees this frame's changes.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    /// The control a press at the screen point would reach (see routing); nullptr if none.
    GameObject* ControlAt(Vec2 screen);

    /// Lays out every canvas and rebuilds the draw list: scale factors from reference
    /// resolutions, slider fills, size-change callbacks. Runs in the draw phase of every
    /// frame of a world that is drawn, and before every ray cast (so pointer routing sees
    /// the same layout either way). An undrawn world's draw phase only keeps the canvases'
    /// scale factors current, the one result of a layout that game code reads.
    void Layout();
    /// Graphics in draw order as of the last layout.
    const std::vector<UiDrawItem>& drawItems() const { return items_; }
    /// Labels recorded by the last GUI pass.
    GuiDrawList& guiDrawList() { return gui_; }

    /// Whether colliders under a control also get OnMouse* (default false: a control takes
    /// the press alone).
    void SetCollidersUnderControls(bool on) { collidersUnderControls_ = on; }
    bool collidersUnderControls() const { return collidersUnderControls_; }

    /// The control (or nullptr) holding the press of a pointer.
    GameObject* pressedControl(int pointerId) const;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

    void Input(World& world) override;
    void Animate(World& /*world*/) override { gui_.Clear(); }
    void Draw(World& world) override;

private:
    struct PointerState {
        bool pressed = false;
        Ref<GameObject> control;
        Ref<Component> collider;  // the pressed collider
        bool colliderExited = false;
        Vec2 lastDelivered;
        PointerEventData data;
    };

    void Visit(Node& node, const RectTransform::Frame& frame, float alpha, bool blocks,
               const Canvas& root);
    GameObject* ControlFor(GameObject* hit) const;
    void Press(PointerState& p, int id, Vec2 pos);
    void FlushDrag(PointerState& p);
    void Release(PointerState& p, Vec2 pos);
    void CheckColliderExit(PointerState& p);
    Component* ColliderAt(Vec2 pos) const;

    World& world_;
    std::vector<Canvas*> canvases_;  // enabled, in enabling order
    std::vector<Canvas*> roots_;     // scratch: root canvases in draw order
    std::vector<UiDrawItem> items_;
    std::vector<RaycastResult> hits_;
    std::array<PointerState, InputSystem::kMaxPointers> pointers_{};
    GuiDrawList gui_;
    bool collidersUnderControls_ = false;
};

}  // namespace platform
