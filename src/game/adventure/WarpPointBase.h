#pragma once
// A warp pad: a unit entering it is sent to the next pad of its group (the parent's
// children form a ring; the last sends to the first). The group then ignores that unit
// for 0.1 s when it is the hero and 10 s otherwise, so arriving on the next pad does not
// send it on. A hero walking by itself between fights (auto battle on, no stick input,
// status not battle) is not warped.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class Node;
}  // namespace platform

namespace game {

class ItemGroup;

class WarpPointBase : public platform::Component {
public:
    ~WarpPointBase() override;

    platform::Ref<ItemGroup> itemGroup;  // the parent's (Awake)
    platform::Node* trs = nullptr;
    int id = 0;     // index among the parent's children
    int count = 0;  // the parent's number of children

    static constexpr float kHeroCoolDown = 0.1f;
    static constexpr float kUnitCoolDown = 10.0f;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
