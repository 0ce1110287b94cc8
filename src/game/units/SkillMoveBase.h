#pragma once
// The dash mover every unit carries (added by UnitBace::Init): pushes the unit along a
// world direction at a speed for a distance, one fixed step at a time. A dash stops when
// the distance is covered, when the unit's trigger volume stays in contact with another
// unit or an obstacle (tags "unit" and "obj"), or when the dash animation calls ExitMove.
// While start is set the unit's AI does nothing.
#include <string>
#include <string_view>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace game {

class UnitBace;

class SkillMoveBase : public platform::Component {
public:
    platform::Ref<UnitBace> my;  // the unit on the same object, taken in Awake
    float stopDis = 0;           // distance to travel
    float speed = 0;             // distance per second
    platform::Vec3 angle;        // world direction of travel; not normalised here
    std::string moveAnimator;    // animation played during the dash
    float dis = 0;               // distance travelled
    bool start = false;          // a dash is in progress

    /// Starts a dash. A non-empty moveAnimator is played with PlayAnime(moveAnimator,
    /// isBool, isBool); with isBool false that also ends the skill that started the dash.
    void Init(platform::Vec3 angle, float stopDis, float speed, std::string_view moveAnimator,
              bool isBool);
    /// Timed event of a dash animation that ends early.
    void ExitMove();
    void Stop();

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(platform::Collider& other) override;

    template <class T>
    static void Fields(platform::FieldTable<T>& /*f*/) {}
};

}  // namespace game
