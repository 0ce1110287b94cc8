#pragma once
// A clickable control: a press and a release on it (the pointer still over it at the
// release) is a click, which runs onClick. interactable false, or a CanvasGroup above with
// interactable false, ignores clicks.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    UiEvent onClick;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    }

    /// Runs onClick if the button is active, enabled and interactable (the UI system calls
    /// this on a click; code may call it to click the button).
    void Click();
    /// interactable and not shut off by a CanvasGroup above.
    bool IsInteractable() const;
};

}  // namespace platform
