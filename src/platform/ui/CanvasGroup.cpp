/*
 * Answers whether a UI object may be used by walking from its own node to the root; one enabled,
 * non-interactable group is enough to refuse.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace platform {

RR_REGISTER_COMPONENT(CanvasGroup);

bool CanvasGroup::AllowsInteraction(const GameObject& o) {
    for (const Node* n = &o.transform(); n; n = n->parent())
        if (auto* g = n->gameObject().GetComponent<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace platform
