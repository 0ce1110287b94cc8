/*
 * Gates clicks: onClick runs only if the button is active, enabled and interactable and no
 * CanvasGroup on its object or above forbids it.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

RR_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
