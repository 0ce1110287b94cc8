#pragma once
// A headless world for tests: a fresh World, a seeded driver with a 60 Hz frame, and
// helpers to let simulated time pass. Content is not loaded unless a test asks for it.
// The world counts as drawn, so tests see particles and the UI's layout as a window would.
#include <cstdint>

#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"

namespace testing_support {

struct TestWorld {
    platform::World world;
    platform::HeadlessDriver driver;

    explicit TestWorld(uint64_t seed = 1, float frameDelta = 1.0f / 60.0f)
        : driver(world, seed, frameDelta, platform::HeadlessDriver::Drawing::Done) {}

    /// Lets `seconds` of scaled game time pass in whole frames.
    void Step(float seconds) { driver.GameSeconds(seconds); }
    void Frames(long n) { driver.Frames(n); }
};

}  // namespace testing_support
