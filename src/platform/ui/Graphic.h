#pragma once
// Base of everything the UI draws (Image, RawImage, Text). A graphic is shown while it is
// enabled and its object is active; the enabled flag is the "shown" flag game code sets.
// raycastTarget graphics can be hit by the pointer (see UiSystem).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec2.h"

namespace platform {

class Graphic : public Component {
public:
    ColorRGBA color = ColorRGBA::White();
    bool raycastTarget = true;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    /// Called by the UI layout when this graphic's rect size (local units) differs from
    /// the last layout's, the first layout included. Overrides may change the graphic's own
    /// fields only; the layout pass is running.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class UiSystem;
    Vec2 lastSize_{-1, -1};
};

}  // namespace platform
