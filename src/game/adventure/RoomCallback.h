#pragma once
// A multicast callback without arguments that a room calls when its fight starts or ends.
// Subscribers are member functions of components, held by weak reference: a subscriber
// destroyed with its object is skipped and dropped. Subscribing the same pair twice makes
// it run twice; Remove takes one subscription off.
//
// A subscriber may add or remove subscriptions while the callback runs: the call walks the
// subscriptions that existed when it started, and skips those removed meanwhile. Calling never
// allocates.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RoomCallback {
public:
    template <class T>
    void Add(T* owner, void (T::*fn)()) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        subs_.push_back({platform::Ref<platform::Component>(owner),
                         static_cast<platform::Component::Method>(fn), true});
    }
    template <class T>
    void Remove(T* owner, void (T::*fn)()) {
        const auto m = static_cast<platform::Component::Method>(fn);
        for (Sub& s : subs_)
            if (s.live && s.owner.Get() == owner && s.fn == m) {
                s.live = false;
                break;
            }
        if (depth_ == 0) Compact();
    }
    /// Live subscriptions.
    size_t Count() const {
        size_t n = 0;
        for (const Sub& s : subs_) n += s.live && s.owner ? 1 : 0;
        return n;
    }

    void operator()() {
        ++depth_;
        const size_t n = subs_.size();  // added during the call: next call
        for (size_t i = 0; i < n; ++i) {
            if (!subs_[i].live) continue;
            platform::Component* c = subs_[i].owner.Get();
            if (!c) {
                subs_[i].live = false;
                continue;
            }
            (c->*subs_[i].fn)();
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Sub {
        platform::Ref<platform::Component> owner;
        platform::Component::Method fn;
        bool live;
    };
    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < subs_.size(); ++r)
            if (subs_[r].live && subs_[r].owner) subs_[w++] = subs_[r];
        subs_.resize(w);
    }
    std::vector<Sub> subs_;
    int depth_ = 0;
};

}  // namespace game
