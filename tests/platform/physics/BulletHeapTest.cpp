// The lists Bullet's blocks are kept in: every request gets a block of its own of at least
// the size asked, aligned as asked, and a block given back is the next one handed out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/BulletHeap.h"

using platform::BulletHeap;

namespace {

struct Request {
    size_t size;
    int alignment;
};

}  // namespace

TEST(BulletHeap, BlocksAreAlignedWholeAndApartAtEverySizeEdge) {
    // Both sides of each edge between size classes, the largest kept size and beyond it,
    // and a stricter alignment than the lists keep.
    const Request requests[] = {{1, 16},
                                {16, 16},
                                {17, 16},
                                {1024, 16},
                                {1025, 16},
                                {2048, 16},
                                {2049, 16},
                                {size_t{1} << 24, 16},
                                {(size_t{1} << 24) + 1, 16},
                                {100, 64},
                                {5000, 4096},
                                {0, 16}};
    std::vector<unsigned char*> blocks;
    for (size_t i = 0; i < std::size(requests); ++i) {
        const Request& r = requests[i];
        auto* p = static_cast<unsigned char*>(BulletHeap::Allocate(r.size, r.alignment));
        ASSERT_NE(p, nullptr) << r.size;
        const size_t align = r.alignment > 16 ? static_cast<size_t>(r.alignment) : 16;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << r.size << "/" << r.alignment;
        std::memset(p, static_cast<int>(i + 1), r.size);
        blocks.push_back(p);
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < requests[i].size; ++k)
            ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i + 1))
                << "block of " << requests[i].size << " overwritten at " << k;
    for (unsigned char* p : blocks) BulletHeap::Release(p);
    BulletHeap::Release(nullptr);
}

TEST(BulletHeap, GivenBackBlocksAndReservedOnesServeLaterRequests) {
    constexpr size_t kSize = 200;
    void* a = BulletHeap::Allocate(kSize, 16);
    const size_t kept = BulletHeap::Kept(kSize);
    BulletHeap::Release(a);
    EXPECT_EQ(BulletHeap::Kept(kSize), kept + 1);
    // A neighbouring size in the same class takes it again.
    EXPECT_EQ(BulletHeap::Allocate(kSize - 7, 16), a);
    EXPECT_EQ(BulletHeap::Kept(kSize), kept);

    // Reserve counts the blocks in use: with one out, 40 in all leaves 39 kept at least.
    BulletHeap::Reserve(kSize, 40);
    const size_t ready = BulletHeap::Kept(kSize);
    EXPECT_GE(ready, 39u);
    std::vector<void*> taken;
    for (int i = 0; i < 39; ++i) taken.push_back(BulletHeap::Allocate(kSize, 16));
    EXPECT_EQ(BulletHeap::Kept(kSize), ready - 39) << "a request went past the kept blocks";
    for (void* p : taken) BulletHeap::Release(p);
    BulletHeap::Release(a);

    // Blocks too large to keep go back to the system.
    void* big = BulletHeap::Allocate((size_t{1} << 24) + 1, 16);
    BulletHeap::Release(big);
    EXPECT_EQ(BulletHeap::Kept((size_t{1} << 24) + 1), 0u);
}
