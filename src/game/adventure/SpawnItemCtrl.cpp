/*
 * Times a spring's drops with a repeating call and leaves the pickup itself to an effect. Awake
 * looks two nodes up: with no node there it runs Init at once, otherwise it subscribes Init and
 * Stop to the callbacks of the RoomBace it finds, and OnDestroy takes both subscriptions off. The
 * drop counter links the rest: Init and Stop zero it, Spawn raises it and ends the repeat at the
 * limit.
 */
#include "game/adventure/SpawnItemCtrl.h"

#include "game/adventure/RoomBace.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/units/EffectsBase.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {

RR_REGISTER_COMPONENT(SpawnItemCtrl);

SpawnItemCtrl::~SpawnItemCtrl() = default;

void SpawnItemCtrl::Awake() {
    trs = &transform();
    platform::Node* parent = trs->parent();
    platform::Node* grand = parent ? parent->parent() : nullptr;
    if (!grand) {
        Init();
        return;
    }
    // A grandparent without a RoomBace leaves the spring idle, since neither path runs Init.
    if (auto* room = grand->gameObject().GetComponent<RoomBace>()) {
        room_ = room;
        room->onAbleItems.Add(this, &SpawnItemCtrl::Init);
        room->onDisableItems.Add(this, &SpawnItemCtrl::Stop);
    }
}

void SpawnItemCtrl::OnDestroy() {
    if (RoomBace* room = room_.Get()) {
        room->onAbleItems.Remove(this, &SpawnItemCtrl::Init);
        room->onDisableItems.Remove(this, &SpawnItemCtrl::Stop);
    }
}

void SpawnItemCtrl::Init() {
    times = 0;
    // The integer range leaves out its upper end. A draw of 4 gives drops at 4, 14, 24, 34 and 44
    // s.
    InvokeRepeating("Spawn", static_cast<float>(platform::Random::Range(1, 10)), kPeriod,
                    &SpawnItemCtrl::Spawn);
}

void SpawnItemCtrl::Stop() {
    times = 0;
    CancelInvoke("Spawn");
}

void SpawnItemCtrl::Spawn() {
    ++times;
    GameManager* gm = GameManager::Instance();
    const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
    if (conf) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayEFAudio(conf->sounds.WaterSpawn);
        const bool hp = itemType == ItemType::Hp;
        const platform::GameObject* fx =
            (hp ? conf->effectsItem.HpSpawn : conf->effectsItem.MpSpawn).Get();
        const platform::GameObject* point =
            (hp ? conf->effectsItem.HPoint : conf->effectsItem.MPoint).Get();
        if (fx) {
            platform::Node* n = PoolManager::Instance().GetObj(*fx);
            n->SetPosition(trs->position());
            n->SetRotation(trs->rotation());
            if (auto* e = n->gameObject().GetComponent<EffectsBase>())
                e->Init(nullptr, 0, nullptr, point, nullptr, 0, DamageType::no, nullptr, 0,
                        BuffType::minus, 0, 0, DamageRange::no, 0, 0, 0);
        }
    }
    // The counter rises even when the configuration or the effect is missing, so the repeat ends
    // after five calls in any case.
    if (times == kMaxDrops) Stop();
}

}  // namespace game
