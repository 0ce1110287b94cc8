#pragma once
// The lobby's camera: follows the hero along z only (x stays 0), 20 up and 15 behind, its z
// clamped to [-17, -1], gliding as the adventure camera does.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {
class Node;
}

namespace game {

class FollowPlayerVetircal : public platform::Component {
public:
    ~FollowPlayerVetircal() override;

    float speed = 2;
    float z = 0;
    float zMin = -17;
    float zMax = -1;
    platform::Vec3 targetPos;
    platform::Node* trs = nullptr;

    /// The goal for a hero standing at heroPos.
    platform::Vec3 Goal(platform::Vec3 heroPos);

    void Awake() override;
    void LateUpdate() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("speed", &FollowPlayerVetircal::speed);
    }
};

}  // namespace game
