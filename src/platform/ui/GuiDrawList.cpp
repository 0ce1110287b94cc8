#include "platform/ui/GuiDrawList.h"

namespace platform {

void GuiDrawList::Add(const Rect& r, std::string_view text, const GuiStyle& style) {
    GuiLabel& l = labels_.emplace_back();
    l.rect = r;
    l.text.assign(text);
    l.fontSize = style.EffectiveFontSize();
    l.style = style;
}

}  // namespace platform
