#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/core/World.h"

// The counter sits under malloc itself: Bullet (btAlignedAlloc) and Detour (dtAlloc) call
// malloc directly, so a hook on operator new alone would miss every allocation of the
// collision and crowd libraries. glibc exports its own entry points under __libc_*, which
// the replacements below forward to.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<size_t> gAllocs{0};
std::atomic<size_t> gFixedAllocs{0};
constexpr int kScenes = 16;
std::atomic<size_t> gFixedAllocsIn[kScenes];
std::atomic<size_t> gLoadAllocs{0};
std::atomic<size_t> gFrameAllocs{0};
int gTraceLeft = 0;
TraceWhere gTraceWhere = TraceWhere::anywhere;
bool gInTrace = false;

// Out of line, so a debugger can stop on fixed-step allocations alone.
[[gnu::noinline]] void CountFixed() { gFixedAllocs.fetch_add(1, std::memory_order_relaxed); }

void Count() {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    bool fixed = false, playing = false;
    if (platform::World::HasCurrent()) {
        const platform::World& w = platform::World::Current();
        fixed = w.clock().inFixedStep;
        playing = fixed;
        if (fixed) {
            CountFixed();
            const int scene = w.activeSceneIndex();
            if (scene >= 0 && scene < kScenes)
                gFixedAllocsIn[scene].fetch_add(1, std::memory_order_relaxed);
        } else if (w.inSceneLoad()) {
            gLoadAllocs.fetch_add(1, std::memory_order_relaxed);
        } else if (w.inFrame()) {
            gFrameAllocs.fetch_add(1, std::memory_order_relaxed);
            playing = true;
        }
    }
    const bool traced = gTraceWhere == TraceWhere::anywhere ||
                        (gTraceWhere == TraceWhere::fixedSteps ? fixed : playing);
    if (gTraceLeft > 0 && !gInTrace && traced) {
        gInTrace = true;
        --gTraceLeft;
        void* frames[24];
        const int n = backtrace(frames, 24);
        static const char kRule[] = "---- allocation\n";
        (void)!write(2, kRule, sizeof kRule - 1);
        backtrace_symbols_fd(frames, n, 2);
        gInTrace = false;
    }
}
}  // namespace

size_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }
size_t FixedStepAllocCount() { return gFixedAllocs.load(std::memory_order_relaxed); }
size_t FixedStepAllocCountIn(int index) {
    return index >= 0 && index < kScenes ? gFixedAllocsIn[index].load(std::memory_order_relaxed)
                                         : 0;
}
size_t SceneLoadAllocCount() { return gLoadAllocs.load(std::memory_order_relaxed); }
size_t FrameAllocCount() { return gFrameAllocs.load(std::memory_order_relaxed); }

int TraceAllocations(int count, TraceWhere where) {
    const int left = gTraceLeft;
    gTraceWhere = where;
    // backtrace() loads its unwinder on first use, which allocates: do that outside.
    void* warm[2];
    gInTrace = true;
    backtrace(warm, 2);
    gInTrace = false;
    gTraceLeft = count;
    return left;
}

extern "C" {
void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    Count();
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
    // Growing or shrinking in place still goes to the allocator; a free by realloc(p, 0)
    // does not count.
    if (n) Count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t align, size_t n) {
    Count();
    return __libc_memalign(align, n);
}
void* aligned_alloc(size_t align, size_t n) {
    Count();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, size_t align, size_t n) {
    Count();
    void* p = __libc_memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

// operator new goes through malloc above, so it is counted there once.
void* operator new(size_t n) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(size_t n, std::align_val_t a) {
    void* p = nullptr;
    if (posix_memalign(&p, static_cast<size_t>(a), n ? n : 1) != 0) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
