#pragma once
// The immediate-mode GUI pass: components draw labels from OnGUI, which the world calls
// once per frame (every call is a repaint). Rects here are pixels with the origin at the
// TOP-left corner of the screen, y downwards, as immediate-mode GUIs lay out text pages;
// convert screen points with y' = Screen::height() - y.
//
// Measurement uses the installed font metrics: the window's real font, or headless the
// approximate metrics of ApproxFontMetrics (fixed advances per character class, lines
// 1.2 em apart). Measured sizes include the style's padding.
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace platform {

class Gui {
public:
    /// Records a label into the current world's GUI draw list. Without a current world it
    /// does nothing.
    static void Label(const Rect& position, std::string_view text,
                      const GuiStyle& style = GuiStyle::Label());
    /// Size the label style needs for text at fontSize (0 = default size), padding included.
    static Vec2 CalcSize(std::string_view text, int fontSize);
    static Vec2 CalcSize(std::string_view text, const GuiStyle& style);

    /// Installs the metrics used for measuring (nullptr: the approximate ones). Not owned;
    /// it must outlive its installation. Process-wide, main thread only.
    static void SetFontMetrics(const FontMetrics* metrics);
    static const FontMetrics& fontMetrics();
};

}  // namespace platform
