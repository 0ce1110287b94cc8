/*
 * Fills and shows the tip box or hides it, switching the object only when its state differs.
 */
#include "game/ui/UITips.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(UITips);

void UITips::Show(std::optional<std::string> str) {
    // Only a missing str brings the default; an empty one is shown as it is.
    if (auto* t = text.Get()) t->text = str ? *str : kDefault;
    if (auto* o = obj.Get(); o && !o->activeSelf()) o->SetActive(true);
}

void UITips::Hide() {
    if (auto* o = obj.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace game
