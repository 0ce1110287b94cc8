/*
 * Measures immediate-mode labels and records them for drawing. Measuring goes through one
 * process-wide metrics pointer, with the approximate metrics standing in while it is null;
 * recording appends to the current world's draw list.
 */
#include "platform/ui/Gui.h"

#include "platform/core/World.h"
#include "platform/ui/ApproxFontMetrics.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {
const ApproxFontMetrics kApprox;
const FontMetrics* gMetrics = nullptr;
}  // namespace

void Gui::SetFontMetrics(const FontMetrics* metrics) { gMetrics = metrics; }

const FontMetrics& Gui::fontMetrics() { return gMetrics ? *gMetrics : kApprox; }

Vec2 Gui::CalcSize(std::string_view text, const GuiStyle& style) {
    Vec2 s = fontMetrics().TextSize(text, static_cast<float>(style.EffectiveFontSize()));
    // With the approximate metrics and the default style, an empty text measures 4 by 18.8: no
    // width plus 2 + 2, and 14 * 1.2 plus 1 + 1.
    return {s.x + style.paddingLeft + style.paddingRight,
            s.y + style.paddingTop + style.paddingBottom};
}

Vec2 Gui::CalcSize(std::string_view text, int fontSize) {
    GuiStyle style;
    style.fontSize = fontSize;
    return CalcSize(text, style);
}

void Gui::Label(const Rect& position, std::string_view text, const GuiStyle& style) {
    // Labels are for the eye only: a world nothing draws does not keep them.
    if (!World::HasCurrent() || !World::Current().drawn()) return;
    World::Current().System<UiSystem>().guiDrawList().Add(position, text, style);
}

}  // namespace platform
