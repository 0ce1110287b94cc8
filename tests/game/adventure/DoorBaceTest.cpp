// The door exit rule, the sliding leaf and the wall-widening tool.
#include <gtest/gtest.h>

#include "game/adventure/AdventureFixture.h"
#include "game/adventure/AreaLock.h"
#include "game/adventure/DoorMove.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

using game::QuestStatus;
using game_test::AdventureFixture;

TEST(DoorBace, TheExitRuleStartsTheFarRoomOnlyForTheHeroBetweenRooms) {
    // Door 1 joins room 0 (x = 0) and room 1 (x = -22) in a wall along z: its sides are on x.
    // A horizontal door (a wall along x) has its sides on z.
    struct Case {
        const char* what;
        QuestStatus status;
        bool hero;      // the hero's collider leaves (else a monster's)
        float towards;  // where it stands from the leaf, towards the far room (< 0: back)
        bool enters;
    };
    const Case cases[] = {
        {"far side between rooms", QuestStatus::next, true, 1.5f, true},
        {"exactly in the door's plane", QuestStatus::next, true, 0.0f, true},
        {"stepped back into its room", QuestStatus::next, true, -1.5f, false},
        {"during a fight", QuestStatus::battle, true, 1.5f, false},
        {"a monster on the far side", QuestStatus::next, false, 1.5f, false},
    };
    for (bool horizontal : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (horizontal ? "horizontal door: " : "door 1: ") << c.what);
            AdventureFixture a;
            game::DoorBace* door = nullptr;
            if (horizontal) {
                for (auto& d : a.sm->doorList)
                    if (d->horizontalDoor) {
                        door = d.Get();
                        break;
                    }
                ASSERT_NE(door, nullptr);
            } else {
                door = a.sm->doorList.at(1).Get();
                ASSERT_FALSE(door->horizontalDoor);
                ASSERT_EQ(door->room1.Get(), a.Room(0));
                ASSERT_EQ(door->room2.Get(), a.Room(1));
            }
            game::RoomBace* near = door->room1.Get();
            game::RoomBace* far = door->room2.Get();
            a.ad->nowRoom = near;
            a.ad->questStatus = c.status;  // the status itself, without its transition
            const int fights = a.ad->roomLvTotal;
            const platform::Vec3 leaf = door->door->position();
            const platform::Vec3 room = far->transform().position();
            // Across the door on its own axis; along it, a little off the middle.
            const float side = (horizontal ? room.z - leaf.z : room.x - leaf.x) > 0 ? 1.0f : -1.0f;
            platform::Vec3 at = leaf;
            (horizontal ? at.z : at.x) += side * c.towards;
            (horizontal ? at.x : at.z) += 0.7f;
            at.y = 0;
            game::UnitBace* who = a.hero;
            if (!c.hero) {
                who = a.sm->enemyListThis.at(0).Get();
                who->SetGroup(&a.gm()->enemyList);
            }
            who->transform().SetPosition(at);
            door->OnTriggerExit(*who->col);
            EXPECT_EQ(a.ad->nowRoom.Get(), c.enters ? far : near);
            EXPECT_EQ(a.ad->roomLvTotal, c.enters ? fights + 1 : fights);
            EXPECT_EQ(a.ad->QuestStatus(), c.enters ? QuestStatus::battle : c.status);
        }
    }
}

TEST(DoorBace, EveryDoorOfTheGraphJoinsTwoRoomsAndRowLinksAreHorizontal) {
    AdventureFixture a;
    // Row r holds the doorList indices of room r's doors, in the room's own order, which is
    // compared too. Each index stands in exactly two rows: door 0, for example, joins rooms 0 and
    // 3.
    const std::vector<std::vector<int>> graph = {
        {0, 1, 2},       {1, 3},      {2, 4},      {5, 7, 0, 6}, {6, 8, 3}, {7, 9, 4},
        {10, 12, 5, 11}, {11, 13, 8}, {12, 14, 9}, {10, 15, 16}, {13, 15},  {14, 16}};
    ASSERT_EQ(a.sm->roomList.size(), 12u);
    ASSERT_EQ(a.sm->doorList.size(), 17u);
    for (size_t r = 0; r < graph.size(); ++r) {
        std::vector<int> got;
        // Finds each door's index by identity. A door that is not in the manager's list adds
        // nothing, so the row comes out short and the comparison fails.
        for (auto& d : a.Room(static_cast<int>(r))->doorList)
            for (size_t i = 0; i < a.sm->doorList.size(); ++i)
                if (a.sm->doorList[i] == d.Get()) got.push_back(static_cast<int>(i));
        EXPECT_EQ(got, graph[r]) << "room " << r;
    }
    // These doors link rooms whose indices differ by three, such as door 3 between rooms 1 and 4.
    const std::vector<int> horizontal = {0, 3, 4, 5, 8, 9, 10, 13, 14};
    for (int d = 0; d < 17; ++d) {
        game::DoorBace* door = a.sm->doorList[static_cast<size_t>(d)].Get();
        ASSERT_TRUE(door->room1 && door->room2) << d;
        EXPECT_NE(door->room1.Get(), door->room2.Get()) << d;
        const bool h = std::find(horizontal.begin(), horizontal.end(), d) != horizontal.end();
        EXPECT_EQ(door->horizontalDoor, h) << d;
        // A horizontal door's rooms lie on either side of it along z, the others along x.
        const platform::Vec3 p = door->transform().position();
        const float a1 = h ? door->room1->transform().position().z - p.z
                           : door->room1->transform().position().x - p.x;
        const float a2 = h ? door->room2->transform().position().z - p.z
                           : door->room2->transform().position().x - p.x;
        // The product is negative only if the two rooms lie on opposite sides. Offsets of 11 and
        // -11 give -121, while two rooms on one side, or one level with the door, give zero or
        // more.
        EXPECT_LT(a1 * a2, 0) << d;
    }
}

namespace {
// A lone door without the map: a frame with the obstacle, and a leaf as its child that takes the
// frame's position. The leaf and the way are assigned before the first frame runs, and the tests
// read the door's positions only after it.
struct Slider {
    testing_support::TestWorld tw;
    game::DoorMove* door = nullptr;
    platform::NavMeshObstacle* obstacle = nullptr;
    platform::Node* leaf = nullptr;
    explicit Slider(game::DoorMove::MoveWay way = game::DoorMove::MoveWay::down) {
        platform::GameObject* frame = tw.world.CreateObject("Door");
        frame->transform().SetPosition({4, 0, 2});
        obstacle = frame->AddComponent<platform::NavMeshObstacle>();
        obstacle->size = {3, 6, 1};
        platform::GameObject* l = tw.world.CreateObject("Leaf");
        l->transform().SetParent(&frame->transform(), false);
        leaf = &l->transform();
        door = frame->AddComponent<game::DoorMove>();
        door->door = leaf;
        door->moveWay = way;
        tw.Frames(1);
    }
};
}  // namespace

TEST(DoorMove, OpensDownByTheObstacleHeightAndSnapsWithinThreeUnits) {
    Slider s;
    // The leaf rests at y = 0 and sinks by the obstacle's height plus 0.1: 0 - 6 - 0.1 = -6.1,
    // with x and z unchanged.
    EXPECT_EQ(s.door->targetPos, (platform::Vec3{4, -6.1f, 2}));
    s.door->OpenDoor();
    s.tw.Frames(2);
    EXPECT_TRUE(s.obstacle->enabled()) << "the obstacle stays until the slide ends";
    EXPECT_LT(s.leaf->position().y, 0);
    EXPECT_GT(s.leaf->position().y, -1);
    s.tw.Step(2.0f);
    EXPECT_FALSE(s.door->open);
    // Exact equality holds because the slide ends by setting the position: from about y = -3.1 on,
    // the rest is covered in one jump.
    EXPECT_EQ(s.leaf->position(), s.door->targetPos);  // jumped the last three units
    EXPECT_FALSE(s.obstacle->enabled());
    s.door->CloseDoor();
    // Unlike opening, closing switches the obstacle at once, before the leaf has moved.
    EXPECT_TRUE(s.obstacle->enabled());
    s.tw.Step(12.0f);
    EXPECT_FALSE(s.door->close);
    EXPECT_EQ(s.leaf->position(), s.door->defultPos);
}

TEST(DoorMove, ClosingWhileOpeningFinishesTheOpeningFirstAndLeavesTheObstacleOff) {
    Slider s;
    s.door->OpenDoor();
    // Three frames leave the leaf still sinking, so the close request meets an opening in
    // progress.
    s.tw.Frames(3);
    s.door->CloseDoor();
    EXPECT_TRUE(s.obstacle->enabled());
    // A close request does not cancel the opening. Both flags stay set until the leaf is down, and
    // only then does it turn back.
    EXPECT_TRUE(s.door->open && s.door->close);
    s.tw.Step(2.0f);
    EXPECT_FALSE(s.door->open);
    EXPECT_FALSE(s.obstacle->enabled());
    EXPECT_GT(s.leaf->position().y, s.door->targetPos.y) << "the leaf is on its way back up";
    s.tw.Step(12.0f);
    EXPECT_EQ(s.leaf->position(), s.door->defultPos);
    EXPECT_FALSE(s.obstacle->enabled()) << "closing does not switch it on again";
}

TEST(DoorMove, SideWaysHaveNoOpenPosition) {
    for (auto way : {game::DoorMove::MoveWay::left, game::DoorMove::MoveWay::right}) {
        Slider s(way);
        EXPECT_EQ(s.door->targetPos, (platform::Vec3{0, 0, 0}));
    }
}

// A piece grows by one unit along its thin or long axis while its centre moves half a unit, which
// keeps one face still. After two tries H has depth 3 and centre z = -1, so its face stays at -1 +
// 1.5 = 0.5. V has width 4 and centre x = 1, so its face stays at 1 - 2 = -1.
TEST(AreaLock, EveryTryWidensThePiecesByOneUnitKeepingTheirOuterFace) {
    testing_support::TestWorld tw;
    auto piece = [&](const char* name) {
        platform::GameObject* o = tw.world.CreateObject(name);
        auto* b = o->AddComponent<platform::BoxCollider>();
        b->size = {2, 1, 1};
        auto* n = o->AddComponent<platform::NavMeshObstacle>();
        n->size = {2, 1, 1};
        return o;
    };
    platform::GameObject* group = tw.world.CreateObject("Group");
    platform::GameObject* h = piece("H");
    h->transform().SetParent(&group->transform(), false);
    platform::GameObject* v = piece("V");
    auto* lock = tw.world.CreateObject("Lock")->AddComponent<game::AreaLock>();
    // The horizontal list takes the parent and its children are widened, while the vertical list
    // takes the piece itself.
    lock->HorizontalGroupObjectList.emplace_back(&group->transform());
    lock->VetircalObjectList.emplace_back(&v->transform());
    lock->Try();
    lock->Try();
    for (auto* o : {h, v}) {
        const bool horizontal = o == h;
        const platform::Vec3 size = horizontal ? platform::Vec3{2, 1, 3} : platform::Vec3{4, 1, 1};
        const platform::Vec3 centre =
            horizontal ? platform::Vec3{0, 0, -1} : platform::Vec3{1, 0, 0};
        EXPECT_EQ(o->GetComponent<platform::BoxCollider>()->size, size) << o->name();
        EXPECT_EQ(o->GetComponent<platform::BoxCollider>()->center, centre) << o->name();
        EXPECT_EQ(o->GetComponent<platform::NavMeshObstacle>()->size, size) << o->name();
        EXPECT_EQ(o->GetComponent<platform::NavMeshObstacle>()->center, centre) << o->name();
    }
}
