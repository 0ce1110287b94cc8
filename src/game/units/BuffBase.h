#pragma once
// The base of every buff: a pooled scene object that hangs on a unit (its carrier) and
// changes it for a while. A unit carries at most one buff per template; its BuffDic keys
// them by the template's object name (which is also the name of every pooled copy).
//
// Applying a buff is always the pair CheckBuffToAdd(unit, template) then Init(...) on the
// result. Init stacks: level -1 raises the level up to buffLvMax and runs BuffAdd; at the
// top level only an application stronger in |value| than any before re-applies, and then
// value holds only the difference to the strongest so far. A running
// buff's lifetime is never shortened, but every Init restarts its count.
//
// The loop (BuffRunLoop, every loopTime seconds, first after loopTime) counts the lifetime
// and ends the buff when it reaches destroyTime (0 = never; loopTime 0 = no loop and so no
// automatic end either: the creator ends it with DestroyByPool).
//
// Subclasses override the five hooks. Handlers they subscribe to the carrier's UnitEvent
// hooks hold a weak reference to the buff (Subscribe), so a destroyed buff is never called.
#include <string>

#include "game/frame/GameEnums.h"
#include "game/units/UnitBace.h"
#include "game/units/UnitEvent.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Node;
}  // namespace platform

namespace game {

struct Skill;

class BuffBase : public platform::Component {
public:
    BuffType buffType = BuffType::plus;
    platform::Ref<UnitBace> my;     // the carrier
    platform::Ref<UnitBace> owner;  // who applied it (damage is credited to it)
    platform::Ref<platform::Node> parent;
    float destroyTime = 0;  // lifetime in seconds, counted by the loop; 0 = no automatic end
    float loopTime = 0;     // loop period in seconds; 0 = no loop
    BuffState buffState = BuffState::start;
    int buffLv = 0;  // 0 while in the pool
    int buffLvMax = 1;
    float value = 0;
    /// The skill record that created the buff, if any. Records live as long as the unit (or
    /// kit) that owns them; the buff only reads it while its carrier is alive.
    Skill* skill = nullptr;
    platform::Node* trs = nullptr;  // own node, taken in Awake
    float timeCount = 0;

    // ---- the five hooks, empty here ----
    /// Triggered from outside (CheckBuffStateToRun) with the attacker, which may be none.
    virtual void BuffRun(UnitBace* /*target*/) {}

    /// (Re-)applies the buff; see the header comment for stacking and lifetime. parent none
    /// hangs the buff on the carrier's own node.
    void Init(BuffType buffType, UnitBace* my, UnitBace* owner, float destroyTime,
              BuffState buffState, int buffLv, int buffLvMax, float loopTime, float value,
              platform::Node* parent, Skill* skill);
    /// Changes the level without re-applying: -1 raises it by one up to buffLvMax, any other
    /// value sets it. Runs BuffRset and restarts the loop with the stored loopTime.
    void ReSet(int buffLv);
    /// Ends the buff: undoes it (BuffRemove), cancels its calls, leaves the carrier's table
    /// (when there still is a carrier) and goes back to the pool, inactive. Calling it again
    /// before the buff is taken from the pool does nothing.
    void DestroyByPool();
    /// One step of the loop (scheduled as "BuffRunLoop").
    void BuffRunLoop();

    // ---- the carrier's table ----
    /// The unit's buff of that template; if it has none, a new one from the pool, recorded in
    /// the unit's BuffDic and not yet initialised (always follow with Init). nullptr when the
    /// template carries no buff component.
    static BuffBase* CheckBuffToAdd(UnitBace& unit, const platform::GameObject& buffTemplate);
    /// Ends every buff the unit carries (each through DestroyByPool, over a snapshot of the
    /// table, so removal hooks may touch it). For a unit that leaves for the pool: buffs that
    /// outlived its life would otherwise tick on and be taken back from its next life.
    static void DestroyAll(UnitBace& unit);
    /// The unit's live buff recorded under name, or nullptr.
    static BuffBase* Find(const UnitBace& unit, const std::string& name);
    /// Whether the unit carries a buff of that template (state is not consulted).
    static bool CheckBuffState(const UnitBace& unit, const platform::GameObject& buffTemplate,
                               BuffState state);
    /// If the unit carries that buff and its buffState is state, runs its BuffRun(attacker).
    static void CheckBuffStateToRun(UnitBace& unit, const platform::GameObject& buffTemplate,
                                    BuffState state, UnitBace* attacker);
    /// As CheckBuffStateToRun; true when BuffRun ran.
    static bool GetCheckBuffStateToRun(UnitBace& unit, const platform::GameObject& buffTemplate,
                                       BuffState state, UnitBace* attacker);

    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("buffType", &BuffBase::buffType)
            .Field("destroyTime", &BuffBase::destroyTime)
            .Field("loopTime", &BuffBase::loopTime)
            .Field("buffState", &BuffBase::buffState)
            .Field("buffLvMax", &BuffBase::buffLvMax)
            .Field("value", &BuffBase::value);
    }

protected:
    virtual void BuffLoop() {}
    virtual void BuffAdd() {}
    virtual void BuffRset() {}
    virtual void BuffRemove() {}

    /// Adds speed to the carrier's MoveSpeed without going below the game's minimum; returns
    /// the change actually applied (0 when the carrier already sits at the minimum).
    float SetMoveSpeedByMin(float speed);
    /// The same for AttackSpeed and its minimum.
    float SetAttackSpeedByMin(float attackSpeed);

    /// Subscribes a member handler to one of the carrier's hooks (hook is a member of
    /// UnitBace) through a weak reference to this buff. Already subscribed: nothing.
    template <class B>
    void Subscribe(UnitEvent UnitBace::*hook, UnitEvent::Id& id,
                   void (B::*fn)(UnitBace*, UnitBace*)) {
        UnitBace* u = my.Get();
        if (id || !u) return;
        platform::Ref<B> self(static_cast<B*>(this));
        id = (u->*hook).Add([self, fn](UnitBace* unit, UnitBace* target) {
            if (B* b = self.Get()) (b->*fn)(unit, target);
        });
    }
    /// Removes a subscription made with Subscribe from the carrier's hook; the id is cleared
    /// even when the carrier is gone.
    void Unsubscribe(UnitEvent UnitBace::*hook, UnitEvent::Id& id) {
        if (UnitBace* u = my.Get(); u && id) (u->*hook).Remove(id);
        id = 0;
    }
    /// Starts (or restarts) the loop with the stored loopTime.
    void RestartLoop();
    /// The strength an application with this value stands for, which the top-level test
    /// compares. A buff whose value 0 means "the template's own strength" returns that here.
    virtual float Strength(float value) const { return value; }

private:
    // Returned to the pool and not taken again since (by CheckBuffToAdd or Init). Only
    // taking clears it: a buff may switch its own object off and on (to restart its
    // particles) while it is being removed, and must not be filed twice for that.
    bool pooled_ = false;
    float strongest_ = 0;  // strongest application since the buff was taken
};

}  // namespace game
