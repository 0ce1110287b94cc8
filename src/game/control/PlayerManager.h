#pragma once
// The party manager: the player's side. Holds the hero and the hero's target, repairs the
// targets of every unit each fixed step and runs or stops the hero's AI controller by the
// two auto modes.
//
// One instance: Init registers it (the game manager calls Init when it is created; a second
// Init, or a second manager, does nothing). Instance() is none before that and after the
// registered manager is destroyed.
//
// Fixed step, in order: no hero -> nothing; the hero's target (nearest enemy not hidden in
// grass), then every monster's and every companion's target; the hero's AI started (full
// auto, or auto battle inside an adventure run) or stopped; the stick timer counted down.
//
// The lists are the game manager's own registries (same objects), read every step without
// allocating.
#include "game/frame/GameManager.h"
#include "game/units/UnitBace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class PlayerManager : public platform::Component {
public:
    ~PlayerManager() override;

    /// The registered manager, or nullptr.
    static PlayerManager* Instance();

    UnitList* enemyBaceList = nullptr;    // the game manager's enemyBaceList (set by Init)
    UnitList* friendsBaceList = nullptr;  // the game manager's friendsBaceList
    TemplateRef heroPrafe;                // catalog template of the hero (by object name)
    TemplateRef friendPrafe1;             // catalog template of the first companion picked
    TemplateRef friendPrafe2;             // ... of the second companion
    bool battleAuto = true;               // auto battle
    bool allAuto = true;                  // full auto
    float isPlayerMove = 0;               // s; 0.1 after each step moved by the stick
    float distance_min = 10000;           // running minimum of the hero's target search

    /// Registers this manager as Instance unless one is registered; takes the registries.
    void Init();

    UnitBace* Hero() const { return hero.Get(); }
    /// The hero change: player bonuses (move +100, critAttack +0.1, dodge +0.1, every time
    /// it is set) and the friendly side. nullptr clears the hero.
    void SetHero(UnitBace* value);

    /// heroPrafe := the last catalog hero template named like obj (unchanged without one).
    void SetHeroPrafe(const platform::GameObject& obj);
    /// Slot friendsNum (0: friendPrafe1, 1: friendPrafe2; anything else: nothing) := the last
    /// catalog unit template named like obj, or none when no template has that name.
    void SetFriendsPrafe(const platform::GameObject& obj, int friendsNum);

    UnitBace* Target() const { return target.Get(); }
    /// The target change: also the hero's own target.
    void SetTarget(UnitBace* value);

    /// The target chosen for unit (see the fixed step), or nullptr. Never allocates.
    UnitBace* SetTargetForUnit(UnitBace* unit);
    /// Keeps each monster's valid target, re-chooses the others.
    void SetTargetForEnemy();
    /// The same for companions (needs a hero and one more friendly unit).
    void SetTargetForFriendly();

    void FixedUpdate() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("battleAuto", &PlayerManager::battleAuto).Field("allAuto", &PlayerManager::allAuto);
    }

private:
    /// Whether the hero's AI should run now.
    bool HeroAiWanted() const;

    platform::Ref<UnitBace> hero;
    platform::Ref<UnitBace> target;
};

}  // namespace game
