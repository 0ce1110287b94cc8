#include "game/ui/UITips.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(UITips);

void UITips::Show(std::string_view key) {
    if (auto* t = text.Get()) t->SetKey(key);
    if (auto* o = obj.Get(); o && !o->activeSelf()) o->SetActive(true);
}

void UITips::Hide() {
    if (auto* o = obj.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace game
