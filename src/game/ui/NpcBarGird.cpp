/*
 * Sets how much of the grid texture the fill shows from the HP slider's value, both on resizing
 * and when NpcBarBase asks.
 */
#include "game/ui/NpcBarGird.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(NpcBarGird);

void NpcBarGird::Retile() {
    if (!slider) {
        platform::Node* p = transform().parent();
        platform::Node* gp = p ? p->parent() : nullptr;
        if (gp) slider = gp->gameObject().GetComponent<platform::Slider>();
    }
    platform::Slider* s = slider.Get();
    if (!s) return;
    value = s->value / kHpPerTile;
    // At 500 HP value is 2.5, so two and a half tiles span the fill.
    uvRect = {0, 0, value, 1};
}

void NpcBarGird::OnRectTransformDimensionsChange() {
    platform::RawImage::OnRectTransformDimensionsChange();
    Retile();
}

}  // namespace game
