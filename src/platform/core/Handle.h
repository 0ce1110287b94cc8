#pragma once
// Liveness ids for objects and components. A handle is an index into one process-wide slot
// table plus the generation the slot had when the handle was made; destroying the owner
// bumps the generation, so every old handle reads as dead from then on. Slots are reused,
// generations never repeat within a process (32 bits).
#include <cstdint>

namespace platform {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live thing: a default handle is empty
    constexpr bool operator==(const Handle&) const = default;
    constexpr bool isNull() const { return generation == 0; }
};

class HandleSlots {
public:
    static Handle Allocate();
    static void Release(Handle h);
    static bool Alive(Handle h);
    /// Number of slots ever made (for tests and benchmarks).
    static uint32_t Capacity();
};

}  // namespace platform
