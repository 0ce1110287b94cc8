#include "platform/core/Random.h"

#include <cmath>

namespace platform {
namespace {
// PCG32 (XSH RR): small, fast and fully specified, so every platform draws the same.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t seed) {
        state = 0;
        inc = (0x14057b7ef767814fULL << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};
Pcg32& Stream() {
    static Pcg32 p;
    return p;
}
}  // namespace

void Random::InitState(uint64_t seed) { Stream().Seed(seed); }
uint32_t Random::NextUInt() { return Stream().Next(); }
uint64_t Random::stateDigest() { return Stream().state ^ (Stream().inc * 0x9e3779b97f4a7c15ULL); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift maps 32 random bits onto [0, span) without a modulo bias
    // worth speaking of for the small spans the game uses.
    uint64_t r = (static_cast<uint64_t>(Stream().Next()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(Stream().Next() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    float v = a + (b - a) * value();
    return v > b ? b : v;
}

Vec3 Random::insideUnitSphere() {
    // Rejection sampling keeps the distribution uniform in volume.
    for (;;) {
        Vec3 p{value() * 2 - 1, value() * 2 - 1, value() * 2 - 1};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitCircle() {
    for (;;) {
        Vec3 p{value() * 2 - 1, value() * 2 - 1, 0};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Quat Random::rotationUniform() {
    // Shoemake's method: uniform over SO(3).
    float u1 = value(), u2 = value() * 2 * kPi, u3 = value() * 2 * kPi;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
        .Normalized();
}

}  // namespace platform
