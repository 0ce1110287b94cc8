/*
 * Moves a unit from one pad to the next sibling under the same parent. Awake stores the pad's
 * place in that ring and the parent's ItemGroup; OnTriggerEnter filters the collider, puts it on
 * hold in the group and then moves it. Without a parent or a group the pad does nothing.
 */
#include "game/adventure/WarpPointBase.h"

#include "game/adventure/AdModeManager.h"
#include "game/adventure/ItemGroup.h"
#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(WarpPointBase);

WarpPointBase::~WarpPointBase() = default;

void WarpPointBase::Awake() {
    trs = &transform();
    if (platform::Node* p = trs->parent()) {
        itemGroup = p->gameObject().GetComponent<ItemGroup>();
        id = trs->GetSiblingIndex();
        count = p->childCount();
    }
}

void WarpPointBase::OnTriggerEnter(platform::Collider& other) {
    ItemGroup* g = itemGroup.Get();
    platform::Node* parent = trs ? trs->parent() : nullptr;
    if (!g || !parent || g->Contains(&other) || !ItemGroup::IsUnit(&other)) return;
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    const bool isHero = hero && hero->col == &other;
    if (isHero) {
        AdModeManager* ad = AdModeManager::Instance();
        const bool fighting = ad && ad->QuestStatus() == QuestStatus::battle;
        // Returning before Hold leaves the hero free to use the pad as soon as one of these
        // conditions changes.
        if (pm->battleAuto && pm->isPlayerMove <= 0 && !fighting) return;
    }
    // With three pads, id 1 leads to child 2, and id 2 wraps to child 0 because 3 < 3 fails.
    platform::Node* next = parent->GetChild(id + 1 < parent->childCount() ? id + 1 : 0);
    if (!next) return;
    // The hold has to be in place before the move, or the next pad would send the arriving unit
    // on.
    g->Hold(&other, isHero ? kHeroCoolDown : kUnitCoolDown);
    // An agent walks to where its node is put, stopping at walls; a warp has to jump.
    platform::Node& node = other.transform();
    auto* agent = other.gameObject().GetComponent<platform::NavMeshAgent>();
    if (!agent || !agent->isActiveAndEnabled() || !agent->Warp(next->position()))
        node.SetPosition(next->position());
    GameManager* gm = GameManager::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio && gm && gm->GameConf())
        audio->PlayEFAudio(gm->GameConf()->sounds.ButtonClick);
}

}  // namespace game
