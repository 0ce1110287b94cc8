/*
 * Records labels into reused slots, growing the list only when every slot is taken.
 */
#include "platform/ui/GuiDrawList.h"

namespace platform {

void GuiDrawList::Add(const Rect& r, std::string_view text, const GuiStyle& style) {
    if (count_ == labels_.size()) labels_.emplace_back();
    // The slot may hold an older label, so every field is overwritten.
    GuiLabel& l = labels_[count_++];
    l.rect = r;
    l.text.assign(text);
    l.fontSize = style.EffectiveFontSize();
    l.style = style;
}

}  // namespace platform
