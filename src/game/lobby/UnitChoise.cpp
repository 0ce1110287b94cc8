#include "game/lobby/UnitChoise.h"

#include <cstring>
#include <vector>

#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/replay/ReplayInputs.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/UiSystem.h"

namespace game {

RR_REGISTER_COMPONENT(UnitChoise);

void UnitChoise::OnMouseDown() {
    if (!IsUI()) isClick = true;
}

void UnitChoise::OnMouseExit() { isClick = false; }

void UnitChoise::OnMouseUp() {
    if (!isClick) return;
    // The tap in the game's terms, as a replay keeps it: which unit was chosen.
    char path[255];
    const bool named = ReplayInputs::ObjectPath(gameObject(), path, sizeof path);
    const ReplayInputs::Routed r(InputChannel::lobbyPick, reinterpret_cast<const uint8_t*>(path),
                                 named ? static_cast<uint8_t>(std::strlen(path)) : 0);
    ChoseThis();
}

bool UnitChoise::IsUI() const {
    auto* ui = platform::World::Current().FindSystem<platform::UiSystem>();
    // Without a UiSystem nothing can cover the unit, so the press counts.
    if (!ui) return false;
    // One hit is the HUD's full-screen stick area, which lies over the whole lobby; a real
    // control (a button on that area) makes it two or more.
    static std::vector<platform::RaycastResult> hits;
    ui->RaycastAll(platform::Input::mousePosition(), hits);
    return hits.size() > 1;
}

void UnitChoise::ChoseThis() {
    auto* unit = GetComponent<UnitBace>();
    LobbyManager* lobby = LobbyManager::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    GameManager* gm = GameManager::Instance();
    // Checked before anything changes, so an early return leaves the unit in its group and still
    // pickable.
    if (!unit || !lobby || !pm || !gm) return;
    platform::Node& node = transform();

    // The role depends on the parent's name, so this test must come before the unit is detached
    // below. A unit without a parent is taken as a companion.
    if (node.parent() && node.parent()->name() == "HeroGroup") {
        // The previous hero has to be fetched and put back before SetHero replaces it.
        if (UnitBace* old = pm->Hero()) {
            LobbyManager::PutBack(*old, lobby->HeroGroup.Get());
            if (AiBase* a = old->ai.Get()) a->SartAi();
            // The hero change gave these; a hero standing in the lobby again is an ordinary unit.
            old->move -= 100;
            old->critAttack -= 0.1f;
            old->dodge -= 0.1f;
        } else {
            lobby->FirstClick();
        }
        pm->SetHero(unit);
        if (AiBase* a = unit->ai.Get()) a->StopAi();
        if (unit->nav) unit->nav->SetEnabled(true);
        // Companions picked earlier still name the old hero as owner, so both slots are pointed at
        // the new one.
        if (UnitBace* f = lobby->friend1.Get()) f->owner = unit;
        if (UnitBace* f = lobby->friend2.Get()) f->owner = unit;
    } else {
        lobby->SetFriends(unit);
        unit->SetGroup(&gm->friendsList);
        unit->owner = pm->Hero();
    }

    unit->ResetMaterialListNow();
    unit->ResetMaterial();
    node.SetParent(nullptr, true);
    const game::GameConf* conf = gm->GameConf();
    if (const platform::GameObject* fx = conf ? conf->effects.SpawnMagic.Get() : nullptr) {
        platform::Node* e = PoolManager::Instance().GetObj(*fx);
        e->SetPosition(node.position());
    }
    platform::World::Current().Destroy(this);
}

}  // namespace game
