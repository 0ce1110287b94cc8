#include "platform/core/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/core/World.h"

namespace platform {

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
