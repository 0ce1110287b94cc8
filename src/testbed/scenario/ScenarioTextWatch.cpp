/*
 * Diffs the manager's list of live texts against the list from the previous look and turns each
 * newcomer into a record, which waits in shown_ until Take hands the batch over.
 */
#include "testbed/scenario/ScenarioTextWatch.h"

#include <algorithm>

#include "game/ui/TextDamage.h"
#include "game/ui/TextDamageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace game {

ScenarioTextWatch::ScenarioTextWatch(platform::World&) {
    seen_.reserve(64);
    now_.reserve(64);
}

void ScenarioTextWatch::SetNamer(std::function<std::string(const platform::GameObject*)> namer) {
    namer_ = std::move(namer);
}

void ScenarioTextWatch::Look() {
    now_.clear();
    for (const platform::Ref<TextDamage>& ref : TextDamageManager::texts()) {
        TextDamage* t = ref.Get();
        if (!t) continue;  // its object went with an earlier scene or world
        now_.push_back(ref);
        // The ref went into now_ just above even when it is known; otherwise the text would count
        // as new at the next look.
        if (std::find(seen_.begin(), seen_.end(), ref) != seen_.end()) continue;
        Shown s;
        s.text = t->m_text;
        s.color = t->m_Color;
        s.size = t->m_Size;
        if (platform::Node* n = t->m_Transform.Get()) {
            const platform::GameObject* o = &n->gameObject();
            s.unit = namer_ ? namer_(o) : o->name();
        }
        shown_.push_back(std::move(s));
    }
    // Forgets texts that have left the list, and keeps both buffers' storage for reuse.
    seen_.swap(now_);
}

std::vector<ScenarioTextWatch::Shown> ScenarioTextWatch::Take() {
    std::vector<Shown> out;
    out.swap(shown_);
    return out;
}

}  // namespace game
