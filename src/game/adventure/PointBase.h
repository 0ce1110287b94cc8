#pragma once
// A pickup dropped by a healing spring (pooled). 0.1 s after it appears it hops to a
// random spot within 1.25 units on x and z and settles on the navigation mesh; the first
// unit of either side that touches it is healed (HP: 50 through the damage routine as a
// heal; MP: +50 directly) and the pickup goes back to the pool.
#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"

namespace platform {
class NavMeshAgent;
class Node;
}  // namespace platform

namespace game {

class UnitBace;

class PointBase : public platform::Component {
public:
    ~PointBase() override;

    platform::Node* trs = nullptr;
    platform::NavMeshAgent* nav = nullptr;  // own agent, disabled until Able
    ItemType itemType = ItemType::Hp;       // template data

    static constexpr int kAmount = 50;
    static constexpr float kScatter = 1.25f;

    /// Hops and settles (run 0.1 s after each activation).
    void Able();
    virtual void DestroyByPool();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("itemType", &PointBase::itemType);
    }

private:
    void Heal(UnitBace& unit);
};

}  // namespace game
