#pragma once
// Fades and shields a UI subtree: alpha multiplies into every graphic below (nested groups
// multiply); with blocksRaycasts false nothing below can be hit by the pointer; with
// interactable false buttons and toggles below ignore clicks.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    /// False when an enabled group on o or above it has interactable false.
    static bool AllowsInteraction(const GameObject& o);
};

}  // namespace platform
