#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/World.h"

namespace {
std::atomic<size_t> gAllocs{0};
std::atomic<size_t> gFixedAllocs{0};

// Out of line, so a debugger can stop on fixed-step allocations alone.
[[gnu::noinline]] void CountFixed() { gFixedAllocs.fetch_add(1, std::memory_order_relaxed); }

void Count() {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (platform::World::HasCurrent() && platform::World::Current().clock().inFixedStep) CountFixed();
}
}  // namespace

size_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }
size_t FixedStepAllocCount() { return gFixedAllocs.load(std::memory_order_relaxed); }

void* operator new(size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
