#pragma once
// A multicast hook of a unit (damage, attack, skill, death, die, out-of-fight): every
// handler receives the unit and that unit's current target at the moment of the call.
//
// Handlers may add or remove handlers (also themselves) and clear the hook while it runs:
// a handler added during a call first runs on the next call; a handler removed during a
// call is not run afterwards, not even later in the same call. Storage is a deque, so the
// handler being run never moves; removed entries are compacted when the outermost call
// ends. Calling the hook does not allocate.
#include <cstdint>
#include <deque>
#include <functional>

namespace game {

class UnitBace;

class UnitEvent {
public:
    using Handler = std::function<void(UnitBace* unit, UnitBace* target)>;
    using Id = uint32_t;  // 0 is never a handler

    /// Appends a handler; returns the id that removes it.
    Id Add(Handler h);
    /// Removes the handler with that id; unknown ids are ignored.
    void Remove(Id id);
    void Clear();
    /// Number of handlers that will run on the next call.
    size_t Count() const { return live_; }
    /// "The hook is set": at least one handler.
    explicit operator bool() const { return live_ > 0; }

    void operator()(UnitBace* unit, UnitBace* target);

private:
    struct Entry {
        Id id;
        Handler fn;
        bool live;
    };
    void Compact();

    std::deque<Entry> entries_;
    size_t live_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    Id nextId_ = 1;
};

}  // namespace game
