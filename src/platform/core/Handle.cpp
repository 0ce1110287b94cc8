#include "platform/core/Handle.h"

#include <vector>

namespace platform {
namespace {
struct Slots {
    std::vector<uint32_t> generation{0};  // slot 0 is never handed out
    std::vector<uint32_t> freeList;
    uint32_t nextGeneration = 1;
};
// Never destroyed: objects owned by other statics (the asset store's templates) release
// their handles during static destruction, in an order we do not control.
Slots& S() {
    static Slots* s = new Slots;
    return *s;
}
}  // namespace

Handle HandleSlots::Allocate() {
    Slots& s = S();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.generation.size());
        s.generation.push_back(0);
    }
    // A process-wide counter keeps generations unique across slots, so a stale handle
    // can never match a reused slot.
    uint32_t gen = s.nextGeneration++;
    if (s.nextGeneration == 0) s.nextGeneration = 1;
    s.generation[index] = gen;
    return {index, gen};
}

void HandleSlots::Release(Handle h) {
    Slots& s = S();
    if (h.generation == 0 || h.index >= s.generation.size()) return;
    if (s.generation[h.index] != h.generation) return;
    s.generation[h.index] = 0;
    s.freeList.push_back(h.index);
}

bool HandleSlots::Alive(Handle h) {
    const Slots& s = S();
    return h.generation != 0 && h.index < s.generation.size() &&
           s.generation[h.index] == h.generation;
}

uint32_t HandleSlots::Capacity() { return static_cast<uint32_t>(S().generation.size()); }

}  // namespace platform
