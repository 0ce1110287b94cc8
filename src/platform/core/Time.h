#pragma once
// Game time of the current world. During fixed-step callbacks deltaTime() returns the
// fixed step (scaled), as game code expects. All values in seconds.
//
// Time scale: scaled time advances by unscaled * timeScale. At time scale 0 no fixed step
// runs, scaled delays (Invoke) and routine waits stand still, unscaled time goes on.
namespace platform {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime();          // scaled frame delta (fixed step inside fixed callbacks)
    static float unscaledDeltaTime();  // real frame delta
    static float fixedDeltaTime();     // 0.02
    static float fixedUnscaledDeltaTime();  // 0.02 / timeScale (0.02 when scale is 0)
    static float time();                    // scaled seconds since the world started
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float s);  // clamped to >= 0
    static long frameCount();
    static bool inFixedStep();
};

}  // namespace platform
