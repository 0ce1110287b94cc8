#pragma once
// Where the unit core meets parts of the game that are built on top of it: the party
// manager (hero, target choice, movement stick), the lobby, the AI controller, the dash
// mover and the buff objects. Every link answers "none" while the part has no live
// instance. Keeping them in one place means the part's author finds every call site here.
//
// Expected interfaces:
//   PlayerManager::Instance() -> PlayerManager*, ->Hero() -> UnitBace*,
//   ->SetTargetForUnit(UnitBace*) -> UnitBace*;  Joystick::Instance() -> Joystick*;
//   LobbyManager::Instance() -> LobbyManager*;
//   AiBase (component) with field `my` (Ref<UnitBace> or UnitBace*) and ExitAi();
//   SkillMoveBase (component); BuffBase (component).
namespace game {

class UnitBace;

namespace links {

/// True when the party manager is part of the build (independent of a live instance).
bool PartyBuiltIn();
/// The party manager's hero, or nullptr.
UnitBace* Hero();
/// Whether the lobby controller exists (units do not die in the lobby).
bool InLobby();
/// The party manager's target choice for unit; false (out untouched) without a manager.
bool ChooseTarget(UnitBace& unit, UnitBace*& out);
/// Deactivates / activates the movement stick's object, if there is one.
void HideStick();
void ShowStick();
/// Adds (or finds) the AI controller and the dash mover on the unit's object.
void EnsureAi(UnitBace& unit);
void EnsureSkillMove(UnitBace& unit);
/// Stops the unit's AI controller when it belongs to this unit.
void ExitOwnAi(UnitBace& unit);
/// Puts each buff object of the unit and its direct children on layer.
void SetBuffLayers(UnitBace& unit, int layer);
/// Ends every buff the unit carries (a unit going back to the pool).
void EndAllBuffs(UnitBace& unit);

}  // namespace links
}  // namespace game
