#pragma once
// The shared memory of a group of spike traps or warp pads (on their parent node): the
// colliders the group has just handled, so a unit is handled once per cool-down by the
// whole group however many of its items it touches.
//
// Each entry leaves the list on its own once its cool-down (scaled time) is over, at the
// first frame after that (before its delayed calls), the way a waiting routine would end.
// The group keeps the release times itself in storage reserved when it is created: a unit
// stepping on a trap in the middle of a fight costs no allocation.
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace game {

class ItemGroup : public platform::Component {
public:
    ~ItemGroup() override;

    std::vector<platform::Ref<platform::Collider>> executedList;

    /// The most colliders the group expects to hold at once (a room's whole fight).
    static constexpr size_t kReserved = 32;

    bool Contains(const platform::Collider* c) const;
    /// Adds the collider to executedList for `seconds` of scaled time.
    void Hold(platform::Collider* c, float seconds);
    /// Takes one entry of that collider off the list (none: nothing). By handle, so an
    /// entry whose collider was destroyed meanwhile still comes off.
    void Remove(const platform::Ref<platform::Collider>& c);

    /// Whether a collider is a unit for the field items: on either side's list.
    static bool IsUnit(const platform::Collider* c);

    void Awake() override;
    void Update() override;

private:
    std::vector<double> releaseAt_;  // parallel to executedList: when each entry leaves
};

/// Carried by warp pad groups in content; the pads keep their handled list in their
/// parent's ItemGroup.
class WarpPointGroup : public platform::Component {
public:
    ~WarpPointGroup() override;
    std::vector<platform::Ref<platform::Collider>> executedList;
};

}  // namespace game
