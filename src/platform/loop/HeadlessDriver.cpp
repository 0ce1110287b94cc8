/*
 * Advances a world in equal steps until a frame count, a clock target or a caller's condition is
 * met. The timed loops take their target from the clock at the moment of the call, so consecutive
 * calls continue from wherever the last one stopped.
 */
#include "platform/loop/HeadlessDriver.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace platform {

HeadlessDriver::HeadlessDriver(World& world, uint64_t seed, float frameDelta, Drawing drawing)
    : world_(world), frameDelta_(frameDelta) {
    Random::InitState(seed);
    world_.SetDrawn(drawing == Drawing::Done);
}

void HeadlessDriver::Frames(long count) {
    for (long i = 0; i < count; ++i) world_.Step(frameDelta_);
}

bool HeadlessDriver::GameSeconds(float seconds, long maxFrames) {
    double end = world_.clock().time + seconds;
    for (long i = 0; i < maxFrames; ++i) {
        // Half a frame of slack so float deltas that sum to just under the target do not
        // cost an extra frame.
        if (world_.clock().time + 1e-6 >= end) return true;
        world_.Step(frameDelta_);
    }
    // Checked once more because the last permitted step may be the one that reaches the target.
    return world_.clock().time + 1e-6 >= end;
}

void HeadlessDriver::RealSeconds(float seconds) {
    double end = world_.clock().unscaledTime + seconds;
    while (world_.clock().unscaledTime + 1e-6 < end) world_.Step(frameDelta_);
}

bool HeadlessDriver::Until(const std::function<bool()>& pred, float maxSeconds) {
    double end = world_.clock().unscaledTime + maxSeconds;
    while (world_.clock().unscaledTime + 1e-6 < end) {
        world_.Step(frameDelta_);
        if (pred()) return true;
    }
    // Also the only check when maxSeconds is zero or negative, as no frame runs then.
    return pred();
}

}  // namespace platform
