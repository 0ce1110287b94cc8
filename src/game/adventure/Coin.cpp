/*
 * Plays a coin's sound on impact and, when the coin is burst, spawns the effect, plays the sound
 * again and then gives the object up.
 */
#include "game/adventure/Coin.h"

#include "game/frame/PoolManager.h"
#include "game/units/TimedPoolReturn.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(Coin);

Coin::~Coin() = default;

void Coin::Clink() {
    if (!CoinsClip) return;
    platform::World& w = platform::World::Current();
    w.System<platform::AudioSystem>().PlayClipAtPoint(CoinsClip, transform().position(), kVolume);
}

void Coin::OnCollisionEnter(platform::Collider&) { Clink(); }

void Coin::creatEff() {
    if (const platform::GameObject* fx = coinsEff.Get())
        PoolManager::Instance().GetObj(*fx, transform().position() + platform::Vec3{0, 1, 0},
                                       transform().rotation());
    Clink();
    // This stays last: the effect and the sound both read the coin's transform, which must still
    // be in place.
    TimedPoolReturn::ReturnOrDestroy(gameObject());
}

}  // namespace game
