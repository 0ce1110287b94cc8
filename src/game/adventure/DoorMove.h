#pragma once
// The sliding door: opening sinks the leaf below the floor, closing raises it back to the
// frame's position, both by the same share of the remaining distance every fixed step
// (step length x speed).
//
// States: closed (leaf at defultPos, obstacle on), opening (`open`), open (leaf at
// targetPos, obstacle off), closing (`close`, obstacle on at once). An opening slide ends
// as soon as the leaf is within 3 units of its target, where it jumps to the target and
// the obstacle goes off; a closing slide ends within 0.02 units. When both are requested
// the opening runs to its end first (switching the obstacle off) and the closing follows.
//
// Only `down` has an open position (below the floor by the obstacle's height plus 0.1);
// for `left` and `right` the target stays the zero vector.
#include "game/adventure/DoorBace.h"
#include "platform/content/EnumNames.h"

namespace game {

class DoorMove : public DoorBace {
public:
    enum class MoveWay : int32_t { down = 0, left = 1, right = 2 };

    ~DoorMove() override;

    MoveWay moveWay = MoveWay::down;  // scene data
    bool open = false;
    bool close = false;
    platform::Vec3 targetPos;

    void OpenDoor() override;
    void CloseDoor() override;

    void Start() override;
    void FixedUpdate() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        DoorBace::Fields(f);
        f.Field("moveWay", &DoorMove::moveWay);
    }
};

}  // namespace game

namespace platform {
template <>
struct EnumNames<game::DoorMove::MoveWay> {
    static constexpr std::pair<game::DoorMove::MoveWay, const char*> values[] = {
        {game::DoorMove::MoveWay::down, "down"},
        {game::DoorMove::MoveWay::left, "left"},
        {game::DoorMove::MoveWay::right, "right"}};
};
}  // namespace platform
