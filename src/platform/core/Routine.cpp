#include "platform/core/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/core/World.h"

namespace platform {

namespace {

// Frame sizes are rounded up to kGrain; frames past kLargest go to the heap as usual. A
// freed frame holds the link to the next free one of its class. The lists only grow to the
// most frames of a size alive at once.
// Under AddressSanitizer every frame goes to the heap, so a use after the end is caught.
constexpr std::size_t kGrain = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLargest = 0;
#else
constexpr std::size_t kLargest = 2048;
#endif
constexpr std::size_t kClasses = kLargest / kGrain + 1;

struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* tFreeFrames[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeFrame* f = tFreeFrames[c]) {
        tFreeFrames[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = tFreeFrames[c];
    tFreeFrames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
    // A routine is game code run from the frame loop; an escaping exception is a bug we
    // want to see at once rather than a routine that silently stops.
    std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Scaled;
    until = World::Current().clock().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = World::Current().clock().unscaledTime + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = World::Current().clock().frameCount;
    return {};
}

}  // namespace platform
