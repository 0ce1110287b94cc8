#pragma once
// Runs a world without a window: a fixed frame delta and a seed, so the same seed gives
// the same run bit for bit. Tests, benchmarks, the scenario runner and the headless game
// all drive the world through this. Nothing draws a headless world unless the caller says
// so (tests and benchmarks of the drawing side do), so its systems skip drawing work.
#include <cstdint>
#include <functional>

namespace platform {

class World;

class HeadlessDriver {
public:
    enum class Drawing { Skipped, Done };
    /// Seeds the random stream. frameDelta is the unscaled delta of every frame. With
    /// Drawing::Done the world keeps doing its drawing work (World::drawn) for a caller
    /// that looks at it.
    HeadlessDriver(World& world, uint64_t seed, float frameDelta = 1.0f / 60.0f,
                   Drawing drawing = Drawing::Skipped);

    void Frames(long count);
    /// Runs frames until `seconds` of scaled game time have passed. When the time scale is
    /// 0 the game clock stands still, so at most maxFrames frames run; returns false then.
    bool GameSeconds(float seconds, long maxFrames = 10'000'000);
    /// Runs frames until `seconds` of unscaled time have passed.
    void RealSeconds(float seconds);
    /// Runs frames until pred() is true (checked after each frame) or `maxSeconds` of
    /// unscaled time have passed. Returns whether pred became true.
    bool Until(const std::function<bool()>& pred, float maxSeconds);

    float frameDelta() const { return frameDelta_; }
    World& world() { return world_; }

private:
    World& world_;
    float frameDelta_;
};

}  // namespace platform
