#include "game/units/BuffTable.h"

#include <algorithm>

#include "game/units/BuffBase.h"

namespace game {

namespace {
bool NameBefore(const BuffTable::Entry& e, std::string_view name) { return e.name < name; }
}  // namespace

BuffTable::BuffTable() {
    entries_.resize(kReserved);
    for (Entry& e : entries_) e.name.reserve(kNameRoom);
}

BuffTable::Entry* BuffTable::find(std::string_view name) {
    Entry* it = std::lower_bound(begin(), end(), name, NameBefore);
    return it != end() && it->name == name ? it : end();
}

const BuffTable::Entry* BuffTable::find(std::string_view name) const {
    const Entry* it = std::lower_bound(begin(), end(), name, NameBefore);
    return it != end() && it->name == name ? it : end();
}

void BuffTable::Set(std::string_view name, BuffBase* buff) {
    Entry* at = std::lower_bound(begin(), end(), name, NameBefore);
    if (at != end() && at->name == name) {
        at->buff = buff;
        return;
    }
    const size_t index = static_cast<size_t>(at - begin());
    if (used_ == entries_.size()) entries_.emplace_back();
    Entry& spare = entries_[used_];
    spare.name.assign(name);  // into the spare slot's own buffer
    spare.buff = buff;
    ++used_;
    // The new entry moves down into its place; swaps move strings without copying them.
    std::rotate(begin() + index, end() - 1, end());
}

void BuffTable::erase(Entry* it) {
    // To the spare end, keeping its string's buffer for the next buff.
    std::rotate(it, it + 1, end());
    --used_;
    entries_[used_].buff.Reset();
}

void BuffTable::clear() {
    for (Entry& e : *this) e.buff.Reset();
    used_ = 0;
}

}  // namespace game
