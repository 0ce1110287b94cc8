#pragma once
// The AI controller of a unit: picks and casts the unit's skills and moves the unit.
//
// Every unit carries one (the unit adds it to its object). Init starts it: a skill pass
// (Run) every 0.5 s and, every fixed step, the timers and direct movement. While `my` is
// none the controller is detached: passes return at once and the fixed step only counts the
// timers down.
//
// The pass walks `skills` in order: disabled and unaffordable entries are skipped (the
// hero pays 1.8 times the cost and leaves weak targets to its attack slot); the first
// remaining entry is cast when it is ready, in range and the target stands within 90
// degrees of the unit's facing, and the pass ends there (walking on would interrupt the
// cast); otherwise the entry's movement mode plans where to walk.
// A goal is walked either by the unit's navigation agent or by the controller itself
// ("direct movement", `move` set): random, run-away and the ping-pong legs walk straight.
//
// Movement modes (SetTargetPos) choose `targetPos`; each also sets the cooldown floor
// `skillColdPlusAiType` that monsters add to short cooldowns.
//
// An empty skill list is legal: such a controller plans no skill, never indexes the list
// and its unit stays where it is.
//
// Ownership: `skills` points at the unit's own skill records (stable: slots are members,
// lists are deques). `my` is the unit on this same object, so a raw pointer cannot outlive
// it; everything else is a weak reference or a copy.
#include <optional>
#include <vector>

#include "game/adventure/SpawnEnemDate.h"
#include "game/frame/GameEnums.h"
#include "game/units/UnitEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace platform {
class Collider;
}

namespace game {

class UnitBace;
struct Skill;

class AiBase : public platform::Component {
public:
    AiBase();
    ~AiBase() override;

    UnitBace* my = nullptr;                      // the controlled unit; none while detached
    platform::Ref<UnitBace> target;              // the unit acted against in the current pass
    std::optional<SpawnEnemDate> spawnEnemDate;  // a monster's spawn entry (a copy)
    std::vector<Skill*> skills;  // castable skills, in the order the pass tests them
    platform::Vec3 bornPos;      // home
    platform::Vec3 targetPos;    // movement goal
    platform::Vec3 pingPPos;     // anchor of the ping-pong legs
    AiType aiTypeNow = AiType::no;
    bool move = false;              // the controller walks the unit itself
    bool coling = false;            // touching a unit or obstacle while walking directly
    float colLoop = 0;              // s; hold of the contact re-plan
    float skillColdPlus = 0;        // s; extra cooldown from the spawn entry
    float skillColdPlusAiType = 0;  // s; cooldown floor of the current mode
    Skill* runingSkill = nullptr;   // last cast (at Init a random entry); sizes modes
    bool way1PingP = false;
    bool way2PingP = false;
    float pingPChaseTime = 0;   // s
    float navTime = 0;          // s; hold before some modes re-plan
    float lobbyBattleTime = 0;  // s; lobby fight window after a hit
    float aiStopDis = 0;        // world units; a goal nearer than this is reached

    /// Starts the controller for the unit on this object; spawnEnemDate may be null (hero,
    /// companions, lobby units). Appends to `skills` (a detached controller's list grows) and
    /// schedules one more repeating pass. Does nothing without a UnitBace on the object.
    void Init(const SpawnEnemDate* spawnEnemDate);
    /// One skill pass (repeats every 0.5 s after Init; the party manager also calls it).
    void Run();
    /// damageEffects handler: opens the lobby fight window.
    void ReciveDamage(UnitBace* damged, UnitBace* attacker);
    /// Stops the controller and forgets its skills (death, end of the hero's auto mode).
    void ExitAi();
    /// Halts the unit and detaches, keeping the list and the schedule.
    void StopAi();
    /// Re-attaches to the unit on this object, nothing else.
    void SartAi();

    /// The movement mode for a skill: its own, or the spawn entry's override for a slot.
    AiType SetAiType(const Skill& skill) const;
    /// Casts a skill and starts its cooldown (with the monsters' extra).
    void PlaySkills(Skill& skill);
    /// Plans a goal and starts walking it (agent or direct).
    void SetDestination();
    /// Chooses `targetPos` for the current mode. cond: the pass is planning (modes then
    /// plan only when needed); isCollison: the contact re-plan.
    void SetTargetPos(bool cond, bool isCollison);

    // Engine callbacks.
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("bornPos", &AiBase::bornPos)
            .Field("targetPos", &AiBase::targetPos)
            .Field("pingPPos", &AiBase::pingPPos)
            .Field("aiTypeNow", &AiBase::aiTypeNow)
            .Field("move", &AiBase::move)
            .Field("coling", &AiBase::coling)
            .Field("colLoop", &AiBase::colLoop)
            .Field("skillColdPlus", &AiBase::skillColdPlus)
            .Field("skillColdPlusAiType", &AiBase::skillColdPlusAiType)
            .Field("way1PingP", &AiBase::way1PingP)
            .Field("way2PingP", &AiBase::way2PingP)
            .Field("pingPChaseTime", &AiBase::pingPChaseTime)
            .Field("navTime", &AiBase::navTime)
            .Field("lobbyBattleTime", &AiBase::lobbyBattleTime)
            .Field("aiStopDis", &AiBase::aiStopDis);
    }

private:
    // Movement modes.
    void ChasePos();
    void RandomPos(bool isCollison);
    void RunAwayPos();
    void PingPongPos();
    void PingPWay1();
    void PingPWay2();
    void PingPChase();
    void AroundPos(bool isCollison);
    void KeepHomePos();
    void FriendlyFllow();

    void AppendSkill(Skill& s);
    bool IsHero() const;
    bool OnFriendlySide() const;
    bool OnEnemySide() const;
    void HaltAgent();
    float RuningSpellDistance() const;
    static bool IsContactTag(const platform::Collider& other);

    UnitEvent::Id damageHandler_ = 0;
    // The straight walk of the last fixed step: where it put the unit and how far it went.
    platform::Vec3 walkedTo_;
    float walkStep_ = 0;
    bool walking_ = false;
};

}  // namespace game
