/*
 * Simulates particles in one vector, oldest first. A step ages, moves and drops particles before
 * it runs the emission cycle, so new particles first move in the following step. KeepTime runs the
 * same cycle without creating any. Both share the play flag, cycle time and emission debt, so the
 * cycle stays in phase whichever is called.
 */
#include "platform/gfx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/math/Mathf.h"

namespace platform {

RR_REGISTER_COMPONENT(ParticleEmitter);

namespace {
uint32_t NextAutoSeed() {
    static uint32_t counter = 0;
    // The multiplier is odd, so seeds stay distinct until the 32-bit counter wraps.
    return ++counter * 0x9E3779B9u;
}
}  // namespace

void ParticleEmitter::Awake() {
    uint64_t s = seed != 0 ? seed : NextAutoSeed();
    // Seeding happens here and not in OnEnable, so an emitter that is enabled again continues its
    // stream instead of repeating it.
    rng_ = s * 6364136223846793005ull + 1442695040888963407ull;
    // A pooled effect wakes when the pool makes it and is enabled later, in a fight.
    EnsureCapacity();
}

void ParticleEmitter::OnEnable() {
    EnsureCapacity();
    World::Current().System<GfxSystem>().Add(this);
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    Stop(true);
    if (auto* s = World::Current().FindSystem<GfxSystem>()) s->Remove(this);
}

void ParticleEmitter::EnsureCapacity() {
    if (maxParticles > 0 && particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
}

void ParticleEmitter::Play() {
    playing_ = true;
    // The opening burst waits for the next RunCycle, and particles still alive from an earlier
    // play are kept.
    cycleStarted_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleEmitter::NextFloat() {
    // PCG32 step: cheap, and independent of the game's own stream.
    uint64_t old = rng_;
    rng_ = old * 6364136223846793005ull + 1442695040888963407ull;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, and 32 & 31 makes it 0.
    uint32_t r = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(r >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    EnsureCapacity();
    const Node& node = transform();
    const Vec3 origin = node.position();
    const Quat rot = node.rotation();
    const float arcDeg = Clamp(arc, 0.0f, 360.0f);
    // Particles over the limit are dropped, not postponed: with 45 alive, a limit of 50 and a
    // count of 10, five are made.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        float a = NextFloat() * arcDeg * kDeg2Rad;
        Vec3 dir = rot * Vec3{std::sin(a), 0, std::cos(a)};
        Particle p;
        p.position = origin + dir * radius;
        p.velocity = dir * speed + Vec3::Up() * upSpeed;
        p.age = 0;
        // A little spread in lifetime keeps a steady stream from pulsing.
        p.lifetime = std::max(0.01f, lifetime * (0.85f + 0.3f * NextFloat()));
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    // A non-finite step would spin the cycle loop below forever.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // Age and move; remove the dead without disturbing the order of the rest.
    size_t w = 0;
    // w never passes r, so survivors slide down within the same storage.
    for (size_t r = 0; r < particles_.size(); ++r) {
        Particle p = particles_[r];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes first, so the move below already uses this step's gravity.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);
    RunCycle(dt, true);
}

void ParticleEmitter::KeepTime(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    particles_.clear();
    RunCycle(dt, false);
}

void ParticleEmitter::RunCycle(float dt, bool emit) {
    if (!playing_) return;
    const float len = duration > 0 ? duration : 1.0f;
    if (!cycleStarted_) {
        cycleStarted_ = true;
        if (emit) Emit(burst);
    }
    float remaining = dt;
    // A long frame may span several cycles of a looping emitter.
    while (playing_) {
        // A step never crosses the end of a cycle; what is left of dt goes to the next pass.
        float step = std::min(remaining, len - cycleTime_);
        emitDebt_ += rate * step;
        int n = static_cast<int>(emitDebt_);
        // The fraction is carried over: at rate 10 and steps of 0.25 s, the first emits 2 and
        // keeps 0.5, the second reaches 3.0 and emits 3.
        emitDebt_ -= static_cast<float>(n);
        if (emit) Emit(n);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ < len) break;
        if (!loop) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0;
        // This comes before the check on remaining, so a step ending exactly on the boundary still
        // fires the next cycle's burst.
        if (emit) Emit(burst);
        if (remaining <= 0) break;
    }
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
    // With size 0.2 and sizeEnd 0.5, a particle halfway through its life measures 0.15.
    return size * (1.0f + (sizeEnd - 1.0f) * t);
}

ColorRGBA ParticleEmitter::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
    return ColorRGBA::Lerp(color, colorEnd, t);
}

}  // namespace platform
