#include "game/units/UnitLinks.h"

#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

#if __has_include("game/control/PlayerManager.h")
#include "game/control/PlayerManager.h"
#define RR_LINK_PARTY 1
#endif
#if __has_include("game/control/Joystick.h")
#include "game/control/Joystick.h"
#define RR_LINK_JOYSTICK 1
#endif
#if __has_include("game/lobby/LobbyManager.h")
#include "game/lobby/LobbyManager.h"
#define RR_LINK_LOBBY 1
#endif
#if __has_include("game/ai/AiBase.h")
#include "game/ai/AiBase.h"
#define RR_LINK_AI 1
#endif
#if __has_include("game/units/SkillMoveBase.h")
#include "game/units/SkillMoveBase.h"
#define RR_LINK_SKILLMOVE 1
#endif
#if __has_include("game/units/BuffBase.h")
#include "game/units/BuffBase.h"
#define RR_LINK_BUFF 1
#endif

namespace game::links {

namespace {
[[maybe_unused]] UnitBace* Raw(UnitBace* p) { return p; }
[[maybe_unused]] UnitBace* Raw(const platform::Ref<UnitBace>& r) { return r.Get(); }
}  // namespace

bool PartyBuiltIn() {
#ifdef RR_LINK_PARTY
    return true;
#else
    return false;
#endif
}

UnitBace* Hero() {
#ifdef RR_LINK_PARTY
    if (PlayerManager* pm = PlayerManager::Instance()) return pm->Hero();
#endif
    return nullptr;
}

bool InLobby() {
#ifdef RR_LINK_LOBBY
    return LobbyManager::Instance() != nullptr;
#else
    return false;
#endif
}

bool ChooseTarget(UnitBace& unit, UnitBace*& out) {
#ifdef RR_LINK_PARTY
    if (PlayerManager* pm = PlayerManager::Instance()) {
        out = pm->SetTargetForUnit(&unit);
        return true;
    }
#endif
    return false;
}

void HideStick() {
#ifdef RR_LINK_JOYSTICK
    if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(false);
#endif
}

void ShowStick() {
#ifdef RR_LINK_JOYSTICK
    if (Joystick* j = Joystick::Instance()) j->gameObject().SetActive(true);
#endif
}

void EnsureAi(UnitBace& unit) {
#ifdef RR_LINK_AI
    if (unit.ai) return;
    AiBase* a = unit.gameObject().GetComponent<AiBase>();
    if (!a) a = unit.gameObject().AddComponent<AiBase>();
    unit.ai = a;
#endif
}

void EnsureSkillMove(UnitBace& unit) {
#ifdef RR_LINK_SKILLMOVE
    if (unit.skillMov) return;
    SkillMoveBase* m = unit.gameObject().GetComponent<SkillMoveBase>();
    if (!m) m = unit.gameObject().AddComponent<SkillMoveBase>();
    unit.skillMov = m;
#endif
}

void ExitOwnAi(UnitBace& unit) {
#ifdef RR_LINK_AI
    if (AiBase* a = unit.ai.Get()) {
        if (Raw(a->my) == &unit) a->ExitAi();
    }
#endif
}

void SetBuffLayers(UnitBace& unit, int layer) {
#ifdef RR_LINK_BUFF
    for (auto& [name, buff] : unit.BuffDic)
        if (BuffBase* b = buff.Get()) {
            b->gameObject().SetLayer(layer);
            for (platform::Node* c : b->transform().children()) c->gameObject().SetLayer(layer);
        }
#else
    (void)unit;
    (void)layer;
#endif
}

void EndAllBuffs(UnitBace& unit) {
#ifdef RR_LINK_BUFF
    BuffBase::DestroyAll(unit);
#else
    (void)unit;
#endif
}

}  // namespace game::links
