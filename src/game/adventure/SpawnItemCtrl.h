#pragma once
// A healing spring: while its room's fight is on it drops up to five HP or MP pickups, one
// every 10 s (the first after 1 to 9 whole seconds), each through a spring effect that
// leaves the pickup behind when it ends. The room is the spring's grandparent: its fight
// start runs Init and its clear runs Stop. A spring without a grandparent starts when it
// is created and stops only after five drops.
#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace game {

class RoomBace;

class SpawnItemCtrl : public platform::Component {
public:
    ~SpawnItemCtrl() override;

    platform::Node* trs = nullptr;
    int times = 0;                     // drops since the last Init
    ItemType itemType = ItemType::Hp;  // scene data

    static constexpr int kMaxDrops = 5;
    static constexpr float kPeriod = 10;

    void Init();
    void Stop();
    /// One drop (run as the repeating call "Spawn").
    void Spawn();

    void Awake() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("itemType", &SpawnItemCtrl::itemType);
    }

private:
    platform::Ref<RoomBace> room_;
};

}  // namespace game
