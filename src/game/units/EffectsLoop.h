#pragma once
// An area effect with a looping particle emitter: at its end it stops hitting and emitting
// and gives the particles noLoopDestroyTime seconds (the template's lifetime) to fade before
// it goes back to the pool. It shows no end effect and keeps its other fields until the
// next Init.
#include "game/units/EffectsBase.h"

namespace platform {
class ParticleEmitter;
}

namespace game {

class EffectsLoop : public EffectsBase {
public:
    /// The emitter on the effect's own object; its fields are the main settings.
    platform::Ref<platform::ParticleEmitter> particle;
    float noLoopDestroyTime = 0;

    /// Sets the emitter's loop flag.
    void SetParticlesLoop(bool isLife);
    void DestroyByPool() override;
    void NoloopDestroyByPool();

    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        EffectsBase::Fields(f);
    }
};

}  // namespace game
