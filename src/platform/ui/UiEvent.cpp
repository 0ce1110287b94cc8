#include "platform/ui/UiEvent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiActions.h"

namespace platform {

void UiEvent::Invoke() {
    for (const PersistentCall& call : calls)
        if (GameObject* t = call.target.Get()) UiActions::Run(*t, call.method);
    // Copy: a listener may add or clear listeners.
    auto snapshot = listeners_;
    for (auto& fn : snapshot)
        if (fn) fn();
}

}  // namespace platform
