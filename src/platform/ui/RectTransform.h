#pragma once
// The placement of a UI element inside its parent's rectangle. The element's parent in the
// UI is its node's parent; the root is a Canvas (see Canvas.h), whose rectangle covers the
// screen in canvas units (screen pixels / scaleFactor) for screen canvases.
//
// Layout, all in the parent's local units:
//   size         = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchor point = parentMin + parentSize * lerp(anchorMin, anchorMax, pivot)
//   pivot point  = anchor point + anchoredPosition
//   rect         = pivot point - size * pivot, of that size
// The node's local scale (x, y) scales the element and its children about the pivot;
// node position and rotation are not used by the UI. An object under a canvas without a
// RectTransform passes its parent's rectangle on unchanged.
//
// Portrait screens (taller than wide) may place an element differently: each member given in
// `portrait` replaces its landscape value while the screen is portrait; members left out
// keep theirs. Content only: an element that code moves at run time (a stick knob, a
// floating number) must not be given a portrait member of what the code writes.
//
// Safe area: a screen canvas lays its children out in the screen's safe area (see
// Canvas.h), so anchoring to a corner anchors to the safe corner. A `bleed` element (a
// backdrop, a dimmer) still lays out there, and so do its children, but its own graphic is
// drawn and hit out to the screen's edge on every side where it reaches the safe area's edge.
//
// Fitting: an element with `fitInParent` (x, y) > 0 may cover at most that share of its
// parent's width and height, less `fitMargin` on each side. When its laid-out size is
// larger (a big UI scale on a small or wide screen), the element and everything in it are
// scaled down uniformly about its pivot until it fits; it is never scaled up. Texts shrink
// with it, and hit tests follow the scaled rect. A panel that grows (more rows) grows its
// own size with them and stays fitted.
#include <limits>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    /// The five placement members, as laid out for the current screen.
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    /// The portrait members; a NaN member is not given.
    struct PortraitPlacement {
        static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
        Vec2 anchorMin{kUnset, kUnset};
        Vec2 anchorMax{kUnset, kUnset};
        Vec2 pivot{kUnset, kUnset};
        Vec2 anchoredPosition{kUnset, kUnset};
        Vec2 sizeDelta{kUnset, kUnset};

        template <class T>
        static void Fields(FieldTable<T>& f) {
            f.Field("anchorMin", &PortraitPlacement::anchorMin)
                .Field("anchorMax", &PortraitPlacement::anchorMax)
                .Field("pivot", &PortraitPlacement::pivot)
                .Field("anchoredPosition", &PortraitPlacement::anchoredPosition)
                .Field("sizeDelta", &PortraitPlacement::sizeDelta);
        }
    };

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, 0..1 normally
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // fraction of this rect
    Vec2 anchoredPosition;     // parent local units
    Vec2 sizeDelta{100, 100};  // parent local units
    PortraitPlacement portrait;
    bool bleed = false;      // draw out over the safe-area inset where the rect reaches it
    Vec2 fitInParent;        // share of the parent's size the element may cover; (0, 0): any
    float fitMargin = 0.0f;  // parent local units kept free on each side when fitting

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("portrait", &RectTransform::portrait)
            .Field("bleed", &RectTransform::bleed)
            .Field("fitInParent", &RectTransform::fitInParent)
            .Field("fitMargin", &RectTransform::fitMargin);
    }

    /// The factor (0, 1] fitting shrinks this element by when laid out at `size` inside a
    /// parent of `parentSize` (1 when it fits or fitting is off).
    float FitScale(Vec2 size, Vec2 parentSize) const;

    /// The placement in force: the portrait members replace the others while the screen
    /// (platform Screen) is taller than wide.
    Placement placement() const;

    /// How local units of an element map to its root canvas's units: canvas point =
    /// origin + local * scale, local (0, 0) being the element's pivot point.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1, 1};
        Vec2 size;   // local units
        Vec2 pivot;  // fraction of size
        Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
        Vec2 ToCanvas(Vec2 local) const {
            return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
        }
        /// The rect in canvas units (normalised for negative scales).
        Rect CanvasRect() const;
    };
    /// The frame a root canvas gives its children: a screen canvas's safe area
    /// (Canvas::SafeCanvasRect, origin at the screen's corner), a world canvas's own rect
    /// about its pivot.
    static Frame RootFrame(const Canvas& canvas);
    /// Frame of a child laid out by rt (or passed through when rt is nullptr) inside parent.
    static Frame ChildFrame(const Frame& parent, const RectTransform* rt);

    /// The rect in local units, relative to the pivot (x = -pivot.x * width, ...).
    /// Needs the parent chain up to a canvas; a zero rect when there is none.
    Rect rect() const;
    /// Width and height in local units (the size the layout gives, see above).
    Vec2 size() const { return rect().size(); }
    /// The root canvas above this element, or nullptr (also when inactive ones only).
    Canvas* rootCanvas() const;
    /// The element's frame; false when it has no root canvas.
    bool GetFrame(Frame& out) const;
    /// Rect in screen pixels (origin bottom-left); false when the element is not under a
    /// screen canvas.
    bool GetScreenRect(Rect& out) const;
    /// Converts a screen point to this element's local units (relative to its pivot).
    /// False when the element is not under a screen canvas or its scale is zero.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
};

}  // namespace platform
