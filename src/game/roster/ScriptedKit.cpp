#include "game/roster/ScriptedKit.h"

#include <algorithm>

#include "game/frame/AudioManager.h"
#include "game/frame/GameLayers.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/BulletBase.h"
#include "game/units/UnitBace.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace game::ScriptedKit {

namespace {
// The extra layer the explosion mage's queries include; nothing of this game lies on it.
constexpr int kExtraVictimLayer = 12;
}  // namespace

const GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}

void Play(const platform::AudioClip* clip) {
    if (!clip) return;
    if (AudioManager* a = AudioManager::Instance()) a->PlayEFAudio(clip);
}

// Goes to the audio system of the current world, not through AudioManager as Play does, so it
// works without a manager instance.
void PlayAt(const platform::AudioClip* clip, platform::Vec3 position, float volume) {
    if (!clip) return;
    platform::World::Current().System<platform::AudioSystem>().PlayClipAtPoint(clip, position,
                                                                               volume);
}

platform::GameObject* Make(std::string_view resource, platform::Vec3 position,
                           platform::Quat rotation) {
    const platform::GameObject* t = platform::Assets::Get().Load(resource);
    if (!t) return nullptr;
    platform::GameObject& o = PoolManager::Instance().GetObj(*t, position, rotation)->gameObject();
    // Kits tune a copy's body after taking it (a coin's size, its frozen height, the speed it
    // fell at): a copy back from the pool starts from the template's values again.
    if (auto* r = o.GetComponent<platform::Rigidbody>())
        if (const auto* tr = t->GetComponent<platform::Rigidbody>()) {
            // Reset only when both copy and template have a body; otherwise the copy keeps what it
            // has.
            r->velocity = tr->velocity;
            r->constraints = tr->constraints;
            r->useGravity = tr->useGravity;
        }
    if (auto* c = o.GetComponent<platform::SphereCollider>())
        if (const auto* tc = t->GetComponent<platform::SphereCollider>()) c->radius = tc->radius;
    return &o;
}

platform::Node* Take(const platform::GameObject* prefab) {
    return prefab ? PoolManager::Instance().GetObj(*prefab) : nullptr;
}

void Victims(platform::Vec3 center, float radius, std::vector<platform::Collider*>& scratch,
             std::vector<UnitBace*>& out) {
    // Cleared before the layer lookup, so a caller reusing its vector never sees the previous
    // query's victims, even when the lookup fails.
    out.clear();
    scratch.clear();
    const int enemy = platform::Layers::NameToLayer("Enemy");
    // A negative layer number cannot be used as a shift count below.
    if (enemy < 0) return;
    // One bit per layer: if "Enemy" were layer 8, the mask would be 0x100 | 0x1000 = 0x1100.
    const uint32_t mask = (1u << enemy) | (1u << kExtraVictimLayer);
    platform::Physics::OverlapSphere(center, radius, mask, scratch);
    for (platform::Collider* c : scratch) {
        platform::GameObject& o = c->gameObject();
        // The mask lets in layer 12 as well, but this test drops such objects again unless that is
        // the "Enemy" layer itself.
        if (o.layer() != enemy || !o.activeInHierarchy()) continue;
        UnitBace* u = o.GetComponent<UnitBace>();
        if (!u || u->hp < 1) continue;
        // A unit with several colliders is still one victim.
        if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
    }
}

void StrikeIfInReach(UnitBace& attacker) {
    UnitBace* t = attacker.target.Get();
    if (!t || t->hp < 1) return;
    const float radius = t->capsuleCol ? t->capsuleCol->radius : 0;
    const float gap =
        platform::Vec3::Distance(attacker.transform().position(), t->transform().position()) -
        radius;
    if (gap <= attacker.attackMissDistance)
        t->TakeDamage(static_cast<float>(attacker.attack), &attacker, DamageType::attack);
}

platform::Node* PlaceShot(const UnitBace& shooter, const platform::GameObject* prefab,
                          float scale) {
    platform::Node* n = Take(prefab);
    if (!n) return nullptr;
    const platform::Node* from =
        shooter.bulletPosLeft.Get() ? shooter.bulletPosLeft.Get() : &shooter.transform();
    n->SetPosition(from->position());
    n->SetLocalEulerAngles({0, shooter.transform().localEulerAngles().y, 0});
    n->SetLocalScale({scale, scale, scale});
    return n;
}

// The harmlessness lies in the arguments: attack 0, DamageType::no and no effect objects. The
// bullet must already be placed, since only speed and distance are set here; distance 5 at speed
// 10 lasts half a second.
void LaunchHarmless(platform::Node* bullet, UnitBace* owner, float speed, float distance) {
    if (!bullet || !owner) return;
    if (BulletBase* b = bullet->gameObject().GetComponent<BulletBase>())
        b->Init(owner, BulletType::aoe, 1, 0, speed, distance, false, 0, DamageType::no, nullptr, 0,
                0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace game::ScriptedKit
