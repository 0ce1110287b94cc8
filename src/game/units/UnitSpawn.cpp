/*
 * Fetches a pooled object for a template, moves it to the spawn node and returns its unit
 * component.
 */
#include "game/units/UnitSpawn.h"

#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"

namespace game {

UnitBace* TakeUnitAt(const TemplateRef& unitTemplate, platform::Node* at) {
    const platform::GameObject* prefab = unitTemplate.Get();
    // Tested before GetObj, so a missing argument takes nothing from the pool.
    if (!prefab || !at) return nullptr;
    platform::Node* n = PoolManager::Instance().GetObj(*prefab);
    n->SetPosition(at->position());
    n->SetRotation(at->rotation());
    return n->gameObject().GetComponent<UnitBace>();
}

}  // namespace game
