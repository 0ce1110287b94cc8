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

    Text() { raycastTarget = false; }  // labels on buttons must not take the button's presses

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Graphic::Fields(f);
        f.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment);
    }
};

}  // namespace platform
