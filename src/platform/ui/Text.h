#pragma once
// A line (or lines, split at '\n') of text in a rectangle. fontSize is in canvas units
// (pixels at scale factor 1); the text is not clipped to its rect.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A dark edge around every glyph so the text reads over anything: outlineWidth in canvas
    // units (0: none), its alpha multiplied by the text's own. bold thickens the fill.
    ColorRGBA outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    bool bold = false;

    Text() { raycastTarget = false; }  // labels on buttons must not take the button's presses

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Graphic::Fields(f);
        f.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("outlineColor", &Text::outlineColor)
            .Field("outlineWidth", &Text::outlineWidth)
            .Field("bold", &Text::bold);
    }
};

}  // namespace platform
