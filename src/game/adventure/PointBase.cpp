/*
 * Runs a pooled pickup from its appearance to its return. OnEnable schedules Able, which scatters
 * the pickup and turns its agent on; a unit's touch leads through Heal to DestroyByPool, which
 * undoes that state for the next use.
 */
#include "game/adventure/PointBase.h"

#include "game/adventure/ItemGroup.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT(PointBase);

namespace {
const game::GameConf* Conf() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GameConf() : nullptr;
}
void PlaySound(const platform::AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(clip);
}
}  // namespace

PointBase::~PointBase() = default;

void PointBase::Awake() {
    trs = &transform();
    nav = GetComponent<platform::NavMeshAgent>();
    // The agent stays off until Able has moved the pickup, so the hop is a plain position change.
    if (nav) nav->SetEnabled(false);
}

void PointBase::OnEnable() { Invoke("Able", 0.1f, &PointBase::Able); }

void PointBase::Able() {
    if (const game::GameConf* c = Conf()) PlaySound(c->sounds.WaterDown);
    // The offsets are drawn separately, so the area is a square: from x 4 the pickup lands between
    // 2.75 and 5.25, with its height unchanged.
    const float dx = platform::Random::Range(-kScatter, kScatter);
    const float dz = platform::Random::Range(-kScatter, kScatter);
    trs->SetPosition(trs->position() + platform::Vec3{dx, 0, dz});
    if (nav) nav->SetEnabled(true);
}

void PointBase::OnTriggerEnter(platform::Collider& other) {
    // DestroyByPool deactivates the object, so a second unit touching it after that gets nothing.
    if (!gameObject().activeInHierarchy() || !ItemGroup::IsUnit(&other)) return;
    auto* u = other.gameObject().GetComponentInParent<UnitBace>();
    if (!u) return;
    Heal(*u);
    DestroyByPool();
}

void PointBase::Heal(UnitBace& unit) {
    const game::GameConf* c = Conf();
    if (c) PlaySound(c->sounds.WaterHeal);
    // Without a configuration the unit is still healed, just with no sound or effect.
    const platform::GameObject* fx = nullptr;
    if (itemType == ItemType::Mp) {
        unit.mp += kAmount;
        if (c) fx = c->effects.MpRestore.Get();
    } else {
        unit.TakeDamage(kAmount, nullptr, DamageType::heal);
        if (c) fx = c->effects.HpRestore.Get();
    }
    if (fx) {
        platform::Node* n = PoolManager::Instance().GetObj(*fx);
        n->SetPosition(unit.transform().position());
        n->SetRotation(unit.transform().rotation());
    }
}

void PointBase::DestroyByPool() {
    // A pickup taken before its 0.1 s are over would otherwise still have Able pending while it
    // lies in the pool.
    CancelInvoke("Able");
    if (nav) nav->SetEnabled(false);
    gameObject().SetActive(false);
    PoolManager::Instance().PushObj(trs);
}

}  // namespace game
