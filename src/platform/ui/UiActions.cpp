#include "platform/ui/UiActions.h"

#include "platform/core/GameObject.h"

namespace platform {

std::map<std::string, std::vector<UiActions::Entry>, std::less<>>& UiActions::Table() {
    // Built on first use, so static initialisers in other files can register in any order.
    static std::map<std::string, std::vector<Entry>, std::less<>> table;
    return table;
}

bool UiActions::IsRegistered(std::string_view name) { return Table().find(name) != Table().end(); }

namespace {
UiActions::Observer gObserver = nullptr;
}  // namespace

void UiActions::SetObserver(Observer observer) { gObserver = observer; }

int UiActions::Run(GameObject& target, std::string_view name) {
    if (gObserver) gObserver(target, name);
    auto it = Table().find(name);
    if (it == Table().end()) return 0;
    // Snapshot: an action may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : target.components()) comps.push_back(c.get());
    int n = 0;
    for (Component* c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        for (const Entry& e : it->second)
            if (e.matches(c)) {
                e.call(c);
                ++n;
                break;
            }
    }
    return n;
}

}  // namespace platform
