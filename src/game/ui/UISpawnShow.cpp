#include "game/ui/UISpawnShow.h"

#include "game/adventure/AdModeManager.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(UISpawnShow);

void UISpawnShow::Show() {
    // The banner goes up when the next wave is previewed: after the seventh fight it is the
    // last one.
    const AdModeManager* ad = AdModeManager::Instance();
    if (auto* t = text.Get()) t->SetKey(ad && ad->roomLvTotal == 7 ? "banner.last" : "banner.next");
    if (auto* o = obj.Get(); o && !o->activeSelf()) o->SetActive(true);
}

void UISpawnShow::Hide() {
    if (auto* o = obj.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace game
