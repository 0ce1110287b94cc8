#pragma once
// The party manager: the player's side. Holds the hero and the hero's target, the templates
// of the two companions, the bars over the hero and the target, the skill kit of every unit
// kind and the summon-companions skill; every fixed step it chooses targets, runs or stops
// the hero's AI by the two auto modes and moves the hero by the stick; every frame it
// watches for touches and hands the hero to its AI after 30 s without one.
//
// One instance: Init registers it (the game manager calls Init when it is created; a second
// Init, or a second manager, does nothing). Instance() is none before that and after the
// registered manager is destroyed.
//
// The hero change (SetHero), in order: player bonuses (move +100, critAttack +0.1, dodge
// +0.1, every time, never taken back here), the hero template, the friendly side, the rune
// reload, the skill kits and the item slot (a random attack, skill or ultimate of a hero
// kit, two uses) plus the summon skill when a companion is chosen, the stick shown and the
// five buttons bound, the hero's bar.
//
// Fixed step, in order: no hero -> nothing; the hero's target (nearest enemy not hidden in
// grass), then every monster's and every companion's target; the hero's AI started (full
// auto, or auto battle inside an adventure run) or stopped; the stick timer counted down;
// the stick's movement.
//
// Touch watch (every frame, unscaled time so a paused game still counts): a press resets
// the idle time and, when the idle takeover had switched the modes on, switches them off
// again unless the press is on an auto button. Keyboard keys and controller buttons that
// drive the stick or the skill buttons count as touches as well (TouchedByKey).
//
// The lists are the game manager's own registries (same objects), read every step without
// allocating.
#include <map>
#include <string>
#include <vector>

#include "game/frame/GameManager.h"
#include "game/runes/RuneNpc.h"
#include "game/units/SkillUnit.h"
#include "game/units/UnitBace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace game {

class AiBase;
class RoomBace;

class NpcBarBase;

class PlayerManager : public platform::Component {
public:
    ~PlayerManager() override;

    static constexpr float kNoTouchTakeover = 30;  // s of real time without a touch
    static constexpr float kStickHold = 0.1f;      // s the AI keeps off the hero after a stick step

    /// The registered manager, or nullptr.
    static PlayerManager* Instance();

    std::map<UnitName, SkillUnit>
        dicAllSkills;   // every kit of the catalog, rebuilt per hero change
    Skill callFriends;  // the summon-companions skill (built by Init)
    platform::Ref<platform::GameObject> friendPrafe1;  // companion templates chosen in the lobby
    platform::Ref<platform::GameObject> friendPrafe2;
    UnitList* enemyBaceList = nullptr;    // the game manager's enemyBaceList (set by Init)
    UnitList* friendsBaceList = nullptr;  // the game manager's friendsBaceList
    platform::Ref<platform::GameObject> heroPrafe;  // the catalog's template of the hero
    bool battleAuto = true;                         // auto battle
    bool allAuto = true;                            // full auto
    float isPlayerMove = 0;                // s; kStickHold after each step moved by the stick
    platform::Ref<RoomBace> nextRoom;      // full auto: the room walked to after a clear
    float noTouchTime = 0;                 // s of real time since the last touch
    bool isnoTouch = false;                // the modes were switched on by the idle takeover
    float distance_min = 10000;            // running minimum of the hero's target search
    std::vector<RuneNpc> gotRuneInBattle;  // a record per rune taken or granted in battle

    // Full auto's lobby picks fixed in advance (headless runs that hold a hero or companions
    // still): the lobby units of these object names are picked instead of drawn. An empty
    // hero name draws the hero; with companionsFixed the listed names (none, one or two)
    // are the companions and nothing is drawn for them.
    std::string autoHeroName;
    bool companionsFixed = false;
    std::vector<std::string> autoCompanionNames;

    /// Registers this manager as Instance unless one is registered; takes the registries
    /// and builds the summon skill.
    void Init();

    UnitBace* Hero() const { return hero.Get(); }
    /// The hero change (see above). nullptr clears the hero and returns both bars.
    void SetHero(UnitBace* value);

    UnitBace* Target() const { return target.Get(); }
    /// The target change: a bar for a new target (none returns it), the hero's own target.
    void SetTarget(UnitBace* value);

    /// The hero template of the catalog named like obj (the last match); kept without one.
    void SetHeroPrafe(const platform::GameObject& obj);
    /// The companion template named like obj into slot 0 or 1 (no match clears the slot;
    /// other slot numbers change nothing).
    void SetFriendsPrafe(const platform::GameObject& obj, int friendsNum);
    /// The summon skill's action: each chosen companion rises from the pool beside the
    /// caster, joins the friendly side with the caster as owner and starts its AI.
    void CallFriends(UnitBace* my, UnitBace* target, Skill& skill, const SkillPara& skillPara);
    /// Rebuilds dicAllSkills and the hero's item slot (and the summon skill).
    void ResetSkillWhenHeroChange();
    /// Every companion to its owner (also its AI's home).
    void FriendsFllowHero();
    void DestroyPlayerBarByPool();
    void DestroyTargetBarByPool();
    /// The bars now shown, or nullptr (a bar back in the pool is not shown).
    NpcBarBase* PlayerBar() const;
    NpcBarBase* TargetBar() const;

    /// The target chosen for unit (see the fixed step), or nullptr. Never allocates.
    UnitBace* SetTargetForUnit(UnitBace* unit);
    /// Keeps each monster's valid target, re-chooses the others.
    void SetTargetForEnemy();
    /// The same for companions (needs a hero and one more friendly unit).
    void SetTargetForFriendly();

    /// The room on the far side of a random door of the current room (none outside a run or
    /// in a room without doors).
    RoomBace* GetRoomRandom() const;
    /// Full auto in the lobby: picks a random child of the hero group.
    void GetHeroRandom();
    /// Full auto in the lobby: picks a random child of the companion group, avoiding the
    /// index lastNum (-1: any); returns the index drawn.
    int GetFriendsRandom(int lastNum);
    /// Full auto in the lobby: the fixed hero, else a random one.
    void AutoPickHero();
    /// Full auto in the lobby: the fixed companions still missing, else random ones.
    void AutoPickFriends();

    /// Sets or clears both auto modes together, with their check marks.
    void SetNoTouch(bool isOn);
    /// Whether the primary pointer is over an auto button.
    bool IsBotton() const;
    /// A key or controller press that acts like a touch (see the touch watch).
    void TouchedByKey();

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("battleAuto", &PlayerManager::battleAuto)
            .Field("allAuto", &PlayerManager::allAuto)
            .Field("friendPrafe1", &PlayerManager::friendPrafe1)
            .Field("friendPrafe2", &PlayerManager::friendPrafe2)
            .Field("heroPrafe", &PlayerManager::heroPrafe)
            .Field("isPlayerMove", &PlayerManager::isPlayerMove)
            .Field("noTouchTime", &PlayerManager::noTouchTime)
            .Field("isnoTouch", &PlayerManager::isnoTouch);
    }

private:
    /// Whether the hero's AI should run now.
    bool HeroAiWanted() const;
    void NewSkillsDataInDec(const platform::GameObject& obj);
    void InitPlayerBar(UnitBace* tar);
    void InitTargetBar(UnitBace* tar);
    void PlayerMove();
    /// Full auto's walking goal for the hero's AI: its room, the portal or the next room
    /// inside a run, the portal in the lobby.
    void SetAutoGoal(AiBase& ai);

    // A held bar together with the bar's return count when it was taken: once the count
    // moves on, the bar has gone back to the pool (maybe out again to someone else).
    struct HeldBar {
        platform::Ref<NpcBarBase> bar;
        unsigned returns = 0;
        NpcBarBase* Get() const;
    };
    void InitBar(HeldBar& held, UnitBace* tar);
    void DestroyBar(HeldBar& held);

    platform::Ref<UnitBace> hero;
    platform::Ref<UnitBace> target;
    HeldBar playerBar;
    HeldBar targetBar;
};

}  // namespace game
