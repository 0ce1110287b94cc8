#pragma once
// The root of a UI tree. A screen canvas covers the screen: its rectangle is the screen's
// safe area (Screen::SafeRect, the whole screen when no inset is set) divided by
// scaleFactor, in canvas units, with the canvas origin at the screen's bottom-left corner;
// elements marked `bleed` draw out over the inset (see RectTransform.h). A world canvas
// is a flat rectangle in the scene (unit bars): its own RectTransform's sizeDelta and pivot
// give its rectangle in canvas units, placed and scaled into the world by its node (local
// scale = world units per canvas unit); it is drawn in 3D and never hit by the pointer.
//
// Root canvases draw in ascending sortingOrder, then in the order they were enabled; inside
// one, elements draw in hierarchy order (a parent before its children, earlier siblings
// first), so later elements are on top. A Canvas below another canvas is an ordinary
// element of the outer one.
//
// scaleFactor: set it directly, or give a referenceResolution and the UI system keeps
// scaleFactor = (screenW / refW)^(1 - match) * (screenH / refH)^match every layout.
#include <cstdint>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace platform {

enum class RenderMode : uint8_t { ScreenSpace, WorldSpace };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::pair<RenderMode, const char*> values[] = {
        {RenderMode::ScreenSpace, "ScreenSpace"}, {RenderMode::WorldSpace, "WorldSpace"}};
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    float scaleFactor = 1.0f;         // screen pixels per canvas unit, > 0
    Vec2 referenceResolution;         // (0, 0): keep scaleFactor as set
    float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
    int sortingOrder = 0;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("renderMode", &Canvas::renderMode)
            .Field("scaleFactor", &Canvas::scaleFactor)
            .Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortingOrder", &Canvas::sortingOrder);
    }

    /// True when no ancestor carries an enabled Canvas.
    bool isRootCanvas() const;
    /// The player's UI scale (> 0; default 1), process-wide: it multiplies the factor of
    /// every canvas that scales from a reference resolution.
    static void SetUserScale(float scale);
    static float userScale();
    /// Recomputes scaleFactor from referenceResolution (when set) for the current screen,
    /// times userScale() (or the held one, see HoldUserScale).
    void UpdateScaleFactor();
    /// With true, this canvas keeps the user scale in force now until HoldUserScale(false),
    /// whatever SetUserScale sets meanwhile: a screen that changes the scale does not move
    /// its own controls under the finger. Not saved with the object.
    void HoldUserScale(bool hold);
    /// Positive scale factor (a zero or negative field reads as 1).
    float EffectiveScaleFactor() const { return scaleFactor > 0 ? scaleFactor : 1.0f; }
    /// The screen in canvas units: Screen size / EffectiveScaleFactor().
    Vec2 ScreenCanvasSize() const;
    /// The safe area in canvas units (Screen::SafeRect / EffectiveScaleFactor()): the
    /// rectangle a screen canvas lays its children out in.
    Rect SafeCanvasRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float heldUserScale_ = 0.0f;  // > 0 while held
};

}  // namespace platform
