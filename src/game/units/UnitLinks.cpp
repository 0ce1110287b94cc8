/*
 * Forwards requests about a unit to manager singletons and to components on the unit's own object.
 * Functions that need a singleton test its Instance() first and otherwise do nothing or give a
 * neutral answer. The Ensure functions store the component in a field of the unit, which makes
 * repeated calls return early and lets ExitOwnAi find the controller later.
 */
#include "game/units/UnitLinks.h"

#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

#include "game/control/Joystick.h"
#include "game/control/PlayerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/ai/AiBase.h"
#include "game/units/SkillMoveBase.h"
#include "game/units/BuffBase.h"

namespace game::links {

namespace {
// The two overloads let ExitOwnAi compare `my` whether it is declared as a raw pointer or a Ref,
// and the attribute silences the warning for the one not used.
[[maybe_unused]] UnitBace* Raw(UnitBace* p) { return p; }
[[maybe_unused]] UnitBace* Raw(const platform::Ref<UnitBace>& r) { return r.Get(); }
}  // namespace

bool PartyBuiltIn() {
    return true;
}

UnitBace* Hero() {
    if (PlayerManager* pm = PlayerManager::Instance()) return pm->Hero();
    return nullptr;
}

bool InLobby() { return LobbyManager::Instance() != nullptr; }

bool ChooseTarget(UnitBace& unit, UnitBace*& out) {
    if (PlayerManager* pm = PlayerManager::Instance()) {
        out = pm->SetTargetForUnit(&unit);
        return true;
    }
    return false;
}

void HideStick() {
    if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(false);
}

void ShowStick() {
    if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(true);
}

void EnsureAi(UnitBace& unit) {
    if (unit.ai) return;
    AiBase* a = unit.gameObject().GetComponent<AiBase>();
    // Added only when the lookup fails, so a controller already on the object is reused.
    if (!a) a = unit.gameObject().AddComponent<AiBase>();
    unit.ai = a;
}

void EnsureSkillMove(UnitBace& unit) {
    if (unit.skillMov) return;
    SkillMoveBase* m = unit.gameObject().GetComponent<SkillMoveBase>();
    if (!m) m = unit.gameObject().AddComponent<SkillMoveBase>();
    unit.skillMov = m;
}

void ExitOwnAi(UnitBace& unit) {
    if (AiBase* a = unit.ai.Get()) {
        // A controller whose `my` is another unit is left running.
        if (Raw(a->my) == &unit) a->ExitAi();
    }
}

void SetBuffLayers(UnitBace& unit, int layer) {
    for (auto& [name, buff] : unit.BuffDic)
        if (BuffBase* b = buff.Get()) {
            b->gameObject().SetLayer(layer);
            for (platform::Node* c : b->transform().children()) c->gameObject().SetLayer(layer);
        }
}

void EndAllBuffs(UnitBace& unit) {
    BuffBase::DestroyAll(unit);
}

}  // namespace game::links
