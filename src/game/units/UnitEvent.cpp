/*
 * Removal is done in two steps: an entry is first marked dead, then erased when no call is
 * running, so indices and references stay valid inside the loop. The depth counter covers nested
 * calls, so an inner call ending does not erase entries the outer one is still walking.
 */
#include "game/units/UnitEvent.h"

#include <algorithm>

namespace game {

UnitEvent::Id UnitEvent::Add(Handler h) {
    Id id = nextId_++;
    entries_.push_back(Entry{id, std::move(h), true});
    ++live_;
    return id;
}

void UnitEvent::Remove(Id id) {
    for (auto& e : entries_)
        if (e.live && e.id == id) {
            // A handler removing itself is still executing, so its function object must stay.
            e.live = false;
            --live_;
            dirty_ = true;
            break;
        }
    if (depth_ == 0) Compact();
}

void UnitEvent::Clear() {
    for (auto& e : entries_) e.live = false;
    live_ = 0;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

void UnitEvent::operator()(UnitBace* unit, UnitBace* target) {
    if (live_ == 0) return;
    ++depth_;
    // Only the handlers present when the call began; later additions wait for the next.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.live && e.fn) e.fn(unit, target);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void UnitEvent::Compact() {
    if (!dirty_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
        entries_.end());
    dirty_ = false;
}

}  // namespace game
