#pragma once
// A particle emitter, simulated in the platform and drawn by the renderer as camera-facing
// quads. Particles are for the eye only: in a world that nothing draws (World::drawn) the
// emitter keeps its play state and cycle but makes no particles.
//
// Shape: particles start on a circle of `radius` in the node's x-z plane, at an angle
// drawn from [0, arc] degrees measured from the node's forward (+z) towards +x; an arc of
// 360 is a full ring, a growing arc fills a ring up. They fly outwards at `speed`, upwards
// at `upSpeed`, fall with `gravity` and live `lifetime` seconds, shrinking from `size` to
// size * sizeEnd and fading from `color` to colorEnd. Positions are world space: moving
// the emitter leaves its particles behind.
//
// Emission: `burst` particles at the start of each cycle plus `rate` per second, never
// more than maxParticles alive. A cycle lasts `duration` seconds; a looping emitter starts
// the next cycle at once, a one-shot emitter stops emitting after one.
//
// Play state: Play() starts a cycle (playOnAwake plays whenever the emitter becomes
// enabled); Stop() stops emitting and, with clear, removes the live particles. Disabling
// (or deactivating the object) stops and clears. isPlaying() is true while emitting;
// isAlive() also while particles remain. Time is the scaled frame delta.
//
// Capacity for maxParticles is reserved when the emitter is enabled or its maximum grows,
// so a running emitter does not allocate. Random draws come from the emitter's own stream
// (seeded by `seed`, or by creation order when 0), never from the game's.
#include <cstdint>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/gfx/Material.h"
#include "platform/math/ColorRGBA.h"
#include "platform/math/Vec3.h"

namespace platform {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;  // seconds per cycle, > 0
    int maxParticles = 50;  // >= 0
    float rate = 10.0f;     // particles per second
    int burst = 0;          // particles at each cycle start
    float lifetime = 1.0f;  // seconds
    float speed = 1.0f;     // outward, world units per second
    float upSpeed = 0.0f;   // upward, world units per second
    float gravity = 0.0f;   // downward acceleration
    float radius = 0.0f;    // start circle
    float arc = 360.0f;     // degrees
    float size = 0.2f;      // world units
    float sizeEnd = 1.0f;   // size multiplier at the end of life
    ColorRGBA color{1, 1, 1, 1};
    ColorRGBA colorEnd{1, 1, 1, 0};
    BlendMode blend = BlendMode::Additive;
    uint32_t seed = 0;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("playOnAwake", &ParticleEmitter::playOnAwake)
            .Field("loop", &ParticleEmitter::loop)
            .Field("duration", &ParticleEmitter::duration)
            .Field("maxParticles", &ParticleEmitter::maxParticles)
            .Field("rate", &ParticleEmitter::rate)
            .Field("burst", &ParticleEmitter::burst)
            .Field("lifetime", &ParticleEmitter::lifetime)
            .Field("speed", &ParticleEmitter::speed)
            .Field("upSpeed", &ParticleEmitter::upSpeed)
            .Field("gravity", &ParticleEmitter::gravity)
            .Field("radius", &ParticleEmitter::radius)
            .Field("arc", &ParticleEmitter::arc)
            .Field("size", &ParticleEmitter::size)
            .Field("sizeEnd", &ParticleEmitter::sizeEnd)
            .Field("color", &ParticleEmitter::color)
            .Field("colorEnd", &ParticleEmitter::colorEnd)
            .Field("blend", &ParticleEmitter::blend)
            .Field("seed", &ParticleEmitter::seed);
    }

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    /// Advances by dt seconds: ages and moves particles, drops dead ones, emits.
    void Simulate(float dt);
    /// Advances the play state and cycle by dt seconds as Simulate does, with no particles
    /// (none are kept, none drawn from the emitter's stream): a world that nothing draws.
    void KeepTime(float dt);

    /// Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    ColorRGBA ColorOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);
    /// The cycle part of a step: play state, cycle time, emission (when emit).
    void RunCycle(float dt, bool emit);
    float NextFloat();  // [0, 1)
    void EnsureCapacity();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool cycleStarted_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace platform
