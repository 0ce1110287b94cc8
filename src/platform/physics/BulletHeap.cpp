/*
 * Serves Bullet's allocations from free lists by size, backed by malloc. Allocate turns a size
 * into a class and pops a kept block or makes one; Release pushes it back on the list named by the
 * header in front of it. Sizes or alignments the lists don't cover go straight to malloc and carry
 * kDirect instead. One mutex guards the lists and counters, while malloc and free run outside it.
 * Install has to come before Bullet's first allocation, since Release reads a header in front of
 * whatever block it gets.
 */
#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

constexpr size_t kHeader = 16;  // keeps the block after it 16-byte aligned, as Bullet asks
constexpr size_t kSmallStep = 16;
constexpr size_t kSmallMax = 1024;
constexpr size_t kSmallClasses = kSmallMax / kSmallStep;  // 16, 32, ... 1024
constexpr int kLargeFirstShift = 11;                      // 2048
constexpr int kLargeLastShift = 24;                       // 16 MiB
constexpr size_t kClasses = kSmallClasses + (kLargeLastShift - kLargeFirstShift + 1);
constexpr uint32_t kDirect = 0xFFFFFFFFu;

// Sits just before the block handed out.
struct Header {
    uint32_t sizeClass;
    uint32_t offset;  // from the start of what malloc gave to the block
};

// Rounds up to a class index, or -1 above 16 MiB: 100 bytes give 115 / 16 - 1 = 6, the 112-byte
// class, and 1025 bytes give 64, the 2048-byte one.
int ClassOf(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes <= kSmallMax) return static_cast<int>((bytes + kSmallStep - 1) / kSmallStep - 1);
    for (int shift = kLargeFirstShift; shift <= kLargeLastShift; ++shift)
        if (bytes <= (size_t{1} << shift))
            return static_cast<int>(kSmallClasses) + (shift - kLargeFirstShift);
    return -1;
}

size_t ClassBytes(int c) {
    if (c < static_cast<int>(kSmallClasses)) return (static_cast<size_t>(c) + 1) * kSmallStep;
    return size_t{1} << (c - static_cast<int>(kSmallClasses) + kLargeFirstShift);
}

// The link lies in the kept block's own first bytes, so the header before it survives and a reused
// block needs no new one.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    FreeBlock* head[kClasses] = {};
    size_t kept[kClasses] = {};
    size_t made[kClasses] = {};
};

Lists& TheLists() {
    // Never destroyed: Bullet objects with static lifetime may free blocks after exit starts.
    static Lists* lists = new Lists;
    return *lists;
}

void* MakeBlock(int c) {
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + ClassBytes(c)));
    if (!raw) return nullptr;
    auto* h = reinterpret_cast<Header*>(raw + kHeader - sizeof(Header));
    h->sizeClass = static_cast<uint32_t>(c);
    h->offset = static_cast<uint32_t>(kHeader);
    return raw + kHeader;
}

}  // namespace

void* BulletHeap::Allocate(size_t size, int alignment) {
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : 1;
    const int c = align <= kHeader ? ClassOf(size) : -1;
    if (c < 0) {
        // Too large to keep, or a stricter alignment than the lists give.
        const size_t pad = align > kHeader ? align : kHeader;
        auto* raw = static_cast<unsigned char*>(std::malloc(size + pad + sizeof(Header)));
        if (!raw) return nullptr;
        const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(Header);
        // Rounds up to a multiple of pad with room for the header left in front: with pad 64 and
        // raw at 1040, start is 1048, block 1088 and offset 48, which Release subtracts to get
        // malloc's pointer back.
        const uintptr_t block = (start + pad - 1) / pad * pad;
        auto* h = reinterpret_cast<Header*>(block - sizeof(Header));
        h->sizeClass = kDirect;
        h->offset = static_cast<uint32_t>(block - reinterpret_cast<uintptr_t>(raw));
        return reinterpret_cast<void*>(block);
    }
    Lists& l = TheLists();
    {
        std::lock_guard<std::mutex> g(l.lock);
        if (FreeBlock* b = l.head[c]) {
            l.head[c] = b->next;
            --l.kept[c];
            return b;
        }
        // Counted before the malloc so that a Reserve running meanwhile sees this block; taken
        // back below if malloc fails.
        ++l.made[c];
    }
    void* p = MakeBlock(c);
    if (!p) {
        std::lock_guard<std::mutex> g(l.lock);
        --l.made[c];
    }
    return p;
}

void BulletHeap::Release(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p);
    const Header* h = reinterpret_cast<const Header*>(block - sizeof(Header));
    if (h->sizeClass == kDirect) {
        std::free(block - h->offset);
        return;
    }
    Lists& l = TheLists();
    std::lock_guard<std::mutex> g(l.lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = l.head[h->sizeClass];
    l.head[h->sizeClass] = b;
    ++l.kept[h->sizeClass];
}

namespace {
// The platform library routes Bullet's blocks here as it loads, before any code of the
// program can make a Bullet object.
[[maybe_unused]] const bool kInstalled = [] {
    BulletHeap::Install();
    return true;
}();
}  // namespace

void BulletHeap::Install() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(Allocate, Release); });
}

void BulletHeap::Reserve(size_t bytes, size_t count) {
    const int c = ClassOf(bytes);
    if (c < 0) return;
    Lists& l = TheLists();
    for (;;) {
        {
            std::lock_guard<std::mutex> g(l.lock);
            if (l.made[c] >= count) return;
            ++l.made[c];
        }
        void* p = MakeBlock(c);
        if (!p) {
            std::lock_guard<std::mutex> g(l.lock);
            --l.made[c];
            return;
        }
        // Release locks the same mutex, so the guard above must be gone by now. It raises kept and
        // leaves made alone.
        Release(p);
    }
}

// Counts the whole class, so 100 and 112 bytes give the same number.
size_t BulletHeap::Kept(size_t bytes) {
    const int c = ClassOf(bytes);
    if (c < 0) return 0;
    Lists& l = TheLists();
    std::lock_guard<std::mutex> g(l.lock);
    return l.kept[c];
}

}  // namespace platform
