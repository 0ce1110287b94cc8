#pragma once
// A spike trap: a unit of either side standing in its trigger volume takes 5 damage (type
// no, no attacker) at once and then every 0.5 s, counted for the whole group of spikes
// under the same parent, so touching two spikes of a group hurts no more than one. The
// group lets the unit go again when the 0.5 s are over (ItemGroup::Hold).
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace game {

class ItemGroup;

class SticksItemCtrl : public platform::Component {
public:
    ~SticksItemCtrl() override;

    platform::Ref<ItemGroup> itemGroup;  // the parent's (Awake)

    void Awake() override;
    void OnTriggerStay(platform::Collider& other) override;

    static constexpr float kDamage = 5;
    static constexpr float kCoolDown = 0.5f;
};

}  // namespace game
