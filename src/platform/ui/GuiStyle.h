#pragma once
// How a GUI-pass label looks. fontSize 0 means the default label font size.
#include "platform/math/ColorRGBA.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct GuiStyle {
    static constexpr int kDefaultFontSize = 14;

    int fontSize = 0;
    ColorRGBA textColor = ColorRGBA::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Space between the rect edge and the text, pixels; part of the measured size.
    float paddingLeft = 2, paddingRight = 2, paddingTop = 1, paddingBottom = 1;

    int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    /// The default label style.
    static GuiStyle Label() { return {}; }
};

}  // namespace platform
