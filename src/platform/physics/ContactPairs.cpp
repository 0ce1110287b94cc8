#include "platform/physics/ContactPairs.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {

ContactPairs::ContactPairs(size_t pairs) {
    pairs_.reserve(pairs);
    found_.reserve(pairs);
    fresh_.reserve(pairs);
    events_.reserve(pairs);
}

size_t ContactPairs::touchingCount() const {
    size_t n = 0;
    for (const Pair& p : pairs_) n += p.gone ? 0 : 1;
    return n;
}

int ContactPairs::FindPair(uint64_t lo, uint64_t hi, bool trigger) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), 0,
                               [&](const Pair& p, int) { return KeyLess(p, lo, hi, trigger); });
    return it != pairs_.end() && it->lo == lo && it->hi == hi && it->trigger == trigger
               ? static_cast<int>(it - pairs_.begin())
               : -1;
}

void ContactPairs::Begin() {
    ++stamp_;
    fresh_.clear();
}

// Merges last step's pairs with this step's (both in key order) into `found_`, the new
// list in key order, and lists the calls: leave for a pair that stopped touching, stay for
// one that goes on, enter for a new one.
void ContactPairs::End() {
    std::sort(fresh_.begin(), fresh_.end(),
              [](const Pair& x, const Pair& y) { return KeyLess(x, y.lo, y.hi, y.trigger); });
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end(),
                             [](const Pair& x, const Pair& y) {
                                 return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
                             }),
                 fresh_.end());
    events_.clear();
    found_.clear();
    size_t i = 0, j = 0;
    auto add = [&](const Pair& p) {
        const uint32_t at = static_cast<uint32_t>(found_.size());
        found_.push_back(p);
        if (p.placeNote) *p.placeNote = static_cast<int>(at);
        return at;
    };
    while (i < pairs_.size() || j < fresh_.size()) {
        if (j == fresh_.size() || (i < pairs_.size() && KeyLess(pairs_[i], fresh_[j].lo,
                                                                fresh_[j].hi, fresh_[j].trigger))) {
            const Pair& p = pairs_[i++];
            if (p.gone) continue;  // left since last step: its leave went out then
            if (p.seen == stamp_) {
                const uint32_t at = add(p);
                if (p.trigger && p.announced && (p.calls & Component::kTriggerStayCall))
                    events_.push_back({p.a, p.b, at, ContactCall::TriggerStay});
            } else if (p.trigger && p.announced && (p.calls & Component::kTriggerExitCall)) {
                events_.push_back({p.a, p.b, 0, ContactCall::TriggerExit});
            }
        } else {
            const Pair& p = fresh_[j++];
            const uint32_t at = add(p);
            events_.push_back(
                {p.a, p.b, at,
                 p.trigger ? ContactCall::TriggerEnter : ContactCall::CollisionEnter});
        }
    }
}

void ContactPairs::Commit() {
    pairs_.swap(found_);
    found_.clear();
    for (Pair& p : pairs_) {
        p.ea = p.eb = nullptr;
        p.placeNote = nullptr;
    }
}

bool ContactPairs::MarkGone(uint64_t serial) {
    bool any = false;
    for (Pair& p : pairs_)
        if (!p.gone && (p.lo == serial || p.hi == serial)) {
            p.gone = true;
            any = true;
        }
    return any;
}

ContactPairs::Pair* ContactPairs::NextOwedLeave(uint64_t serial, size_t& at) {
    while (at < pairs_.size()) {
        Pair& p = pairs_[at++];
        if (!p.gone || (p.lo != serial && p.hi != serial) || !p.trigger || !p.announced) continue;
        p.announced = false;
        return &p;
    }
    return nullptr;
}

}  // namespace platform
