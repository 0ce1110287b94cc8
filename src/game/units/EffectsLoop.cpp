/*
 * Ends a looping effect in two stages: DestroyByPool stops the hits and the loop, and
 * NoloopDestroyByPool later returns the object to the pool.
 */
#include "game/units/EffectsLoop.h"

#include "game/frame/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleEmitter.h"

namespace game {

RR_REGISTER_COMPONENT(EffectsLoop);

void EffectsLoop::Awake() {
    EffectsBase::Awake();
    // A separate copy, because Init may overwrite destroyTime; a 1 s template given 5 s still
    // fades for 1 s.
    noLoopDestroyTime = destroyTime;
    particle = GetComponent<platform::ParticleEmitter>();
}

void EffectsLoop::SetParticlesLoop(bool isLife) {
    if (platform::ParticleEmitter* p = particle.Get()) p->loop = isLife;
}

void EffectsLoop::DestroyByPool() {
    isAble = false;
    SetParticlesLoop(false);
    CancelInvoke();
    Invoke("NoloopDestroyByPool", noLoopDestroyTime, &EffectsLoop::NoloopDestroyByPool);
}

void EffectsLoop::NoloopDestroyByPool() {
    CancelInvoke();
    gameObject().SetActive(false);
    // Turned back on so the next use from the pool loops again.
    SetParticlesLoop(true);
    PoolManager::Instance().PushObj(trs);
}

}  // namespace game
