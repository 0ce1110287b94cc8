// Heap allocations of cloning a monster template. This executable's operator new counts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/support/UnitFixture.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace {
std::atomic<size_t> gAllocations{0};

size_t ComponentsIn(const platform::GameObject& o) {
    size_t n = o.components().size();
    for (const platform::Node* c : o.transform().children()) n += ComponentsIn(c->gameObject());
    return n;
}
}  // namespace

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Every form that frees through free() is replaced with the forms that allocate: a library
// or sanitizer runtime must never hand this delete a block of its own allocator.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(CloneAllocations, OneMonsterCloneTakesAFewAllocationsPerComponent) {
    game_test::UnitFixture f;
    const platform::GameObject* tmpl = platform::Assets::Get().Load("SkeletonHead");
    ASSERT_NE(tmpl, nullptr);
    // The first clone grows the world's lists; the one measured finds them grown.
    f.world().Instantiate(*tmpl);
    const size_t components = ComponentsIn(*tmpl);
    const size_t before = gAllocations.load();
    f.world().Instantiate(*tmpl);
    const size_t allocations = gAllocations.load() - before;
    RecordProperty("allocations", static_cast<int>(allocations));
    RecordProperty("components", static_cast<int>(components));
    std::printf("one SkeletonHead clone: %zu allocations for %zu components\n", allocations,
                components);
    // 52 for the five components today (the unit's own lists and names among them); a clone
    // through JSON took 1,675.
    EXPECT_LE(allocations, 12 * components);
}
