/*
 * Flips an on/off state on click, matches the mark to it and notifies listeners, with SetIsOn as
 * the shared path.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

RR_REGISTER_COMPONENT(Toggle);

bool Toggle::IsInteractable() const {
    // Both the toggle's own flag and the canvas groups must allow it.
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get())
        if (g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    UpdateGraphic();
    // Runs last, so listeners see the new isOn and graphic.
    if (changed && notify) onValueChanged.Invoke();
}

void Toggle::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace platform
