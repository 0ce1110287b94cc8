#pragma once
// A line (or lines, split at '\n') of text in a rectangle. fontSize is in canvas units
// (pixels at scale factor 1). A text wider or taller than its rect overflows it, unless it
// wraps (lines broken at the rect's width) or may shrink (down to minFontSize); see TextFit.
//
// A label the player reads names its text by a catalogue key (see platform/text/Lang.h):
// the text is filled from the current language when the component is made and again when
// the language changes. Texts that code writes (numbers, names) leave the key empty.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    std::string key;   // catalogue key of the text, or empty
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;    // break lines to the rect's width
    int minFontSize = 0;  // > 0: drawn smaller, down to this, while it does not fit its rect
    // A dark edge around every glyph so the text reads over anything: outlineWidth in canvas
    // units (0: none), its alpha multiplied by the text's own. bold thickens the fill.
    ColorRGBA outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    bool bold = false;

    Text() { raycastTarget = false; }  // labels on buttons must not take the button's presses

    /// Sets the key and fills the text from the current language.
    void SetKey(std::string_view catalogueKey);

    void Awake() override;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        Graphic::Fields(f);
        f.Field("text", &Text::text)
            .Field("key", &Text::key)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("wrap", &Text::wrap)
            .Field("minFontSize", &Text::minFontSize)
            .Field("outlineColor", &Text::outlineColor)
            .Field("outlineWidth", &Text::outlineWidth)
            .Field("bold", &Text::bold);
    }
};

}  // namespace platform
