#pragma once
// Where Bullet's heap blocks come from. Bullet takes a block from the heap for each
// broad-phase proxy and tree node, and for each contact manifold or collision algorithm
// beyond the dispatcher's pools, and gives it back as soon as it is done with it: its
// broad-phase tree keeps a single spare node, so a leaf moving between the tree's moving
// and resting sets, or a pooled collider taken again, would go to malloc every time.
// Installed before any Bullet object is made (when the platform library loads), this
// keeps the blocks Bullet frees in lists by size and hands them out again, so once a
// scene has grown to what it needs Bullet no longer touches the heap.
//
// Blocks of up to 1 KiB are kept by 16-byte size; larger ones up to 16 MiB by power of two
// (Bullet's arrays grow by doubling); larger still go straight to malloc and back. Kept
// blocks are never given back to the system: the memory held is the most Bullet ever held
// at once, per size. Safe to call from any thread.
#include <cstddef>

namespace platform {

class BulletHeap {
public:
    /// Routes Bullet's aligned allocations through the lists. Idempotent. Must run before
    /// Bullet allocates anything (a block from the default allocator must not come back
    /// here): the platform library does it while it loads.
    static void Install();
    /// Bullet's aligned allocation and release, as installed: a block of at least `size`
    /// bytes aligned to `alignment` (16 when 16 or less), nullptr when the heap is out.
    /// Release takes only blocks Allocate gave (nullptr is ignored).
    static void* Allocate(size_t size, int alignment);
    static void Release(void* block);
    /// Makes blocks that fit `bytes` until `count` of them exist (in use or kept), so the
    /// next `count` requests of that size are met without the heap.
    static void Reserve(size_t bytes, size_t count);
    /// Blocks of that size kept, free for the next request.
    static size_t Kept(size_t bytes);
};

}  // namespace platform
