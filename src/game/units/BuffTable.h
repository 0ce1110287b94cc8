#pragma once
// A unit's buffs by template name (at most one per template), in name order. Buffs come and
// go all fight long: the table keeps its slots and their name strings when a buff leaves,
// so putting a buff on a unit in a fixed step takes nothing from the heap once the unit has
// carried that many buffs (a new unit has room for kReserved with names of kNameRoom).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace game {

class BuffBase;

class BuffTable {
public:
    struct Entry {
        std::string name;
        platform::Ref<BuffBase> buff;
    };
    static constexpr size_t kReserved = 8;
    static constexpr size_t kNameRoom = 32;

    BuffTable();

    Entry* begin() { return entries_.data(); }
    Entry* end() { return entries_.data() + used_; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + used_; }
    bool empty() const { return used_ == 0; }
    size_t size() const { return used_; }

    /// The entry of that name, or end().
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    /// Puts buff under name, in place of the one there.
    void Set(std::string_view name, BuffBase* buff);
    /// Takes the entry out (an iterator from find, not end()).
    void erase(Entry* it);
    void clear();

private:
    std::vector<Entry> entries_;  // [0, used_) in name order; the rest are spare slots
    size_t used_ = 0;
};

}  // namespace game
