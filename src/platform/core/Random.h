#pragma once
// The one random stream of the game (PCG32). Seed it once per run; the same seed gives the
// same sequence on every machine (no standard-library distributions are used).
#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [a, b], both ends included (a when b <= a).
    static float Range(float a, float b);
    /// Uniform float in [0, 1] inclusive.
    static float value();
    /// Uniformly distributed random rotation.
    static Quat rotationUniform();
    /// Uniform point inside (or on) the unit sphere.
    static Vec3 insideUnitSphere();
    /// Uniform point inside the unit circle (x, y).
    static Vec3 insideUnitCircle();
    /// Raw 32 bits (for tests and hashing).
    static uint32_t NextUInt();
    /// A digest of the stream's position (replay checkpoints); draws nothing.
    static uint64_t stateDigest();
};

}  // namespace platform
