#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning Routine
// that waits with:
//   co_await WaitForSeconds{s};          // scaled time (stands still at time scale 0)
//   co_await WaitForSecondsRealtime{s};  // unscaled time
//   co_await NextFrame{};                // the next frame's routine phase
// Start one with Component::StartCoroutine(Foo()). The routine runs at once until its first
// wait, then from the routine phase of the frame in which its wait is over. It ends when
// its body returns, when StopCoroutine/StopAllCoroutines is called, or when its object is
// deactivated or destroyed (the frame is destroyed without resuming).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

using RoutineId = uint64_t;  // 0 is never a routine

class Routine {
public:
    enum class WaitKind : uint8_t { None, Scaled, Realtime, Frame };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // time at which the wait is over (scaled or unscaled)
        long frame = 0;    // frame number after which a NextFrame wait is over
        bool done = false;

        // Frames come from free lists by size: a monster's skill starts a routine with every
        // cast, and a fight must not go to the heap for each one.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Gives up ownership of the coroutine frame (the world takes it).
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

}  // namespace platform
