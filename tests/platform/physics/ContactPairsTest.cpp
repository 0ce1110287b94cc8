// The contact book on its own, fed synthetic samples as the narrow phase would hand them:
// which calls each step makes, in which order, and what a collider leaving between steps
// owes.
#include "platform/physics/ContactPairs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/ColliderSlot.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

constexpr uint8_t kAll = Component::kAllPhysicsCalls;
constexpr uint8_t kEnterOnly = Component::kTriggerEnterCall;

// Five slots with serials 1..5 (index = serial); 1..3 triggers, 4 and 5 solid. Each step
// hands the book one sample per listed pair, in the order listed and in the listed
// direction, and sends the calls as the system does (an enter or stay marks its pair
// announced), writing them as "Enter 1-2", "Stay 1-2", "Exit 1-2", "Collide 4-5".
struct Book {
    ContactPairs book{64};
    SphereCollider colliders[6];
    ColliderSlot slots[6];
    std::map<std::pair<int, int>, int> notes;  // each pair's note, as a manifold keeps it

    explicit Book(uint8_t calls = kAll) {
        for (int i = 1; i <= 5; ++i) {
            slots[i].col = &colliders[i];
            slots[i].serial = static_cast<uint64_t>(i);
            slots[i].trigger = i <= 3;
            slots[i].calls = calls;
        }
    }
    int SerialOf(const Collider* c) const {
        for (int i = 1; i <= 5; ++i)
            if (c == &colliders[i]) return i;
        return -1;
    }
    std::string Name(ContactCall k, const Collider* a, const Collider* b) const {
        const char* kind[] = {"Enter", "Stay", "Exit", "Collide"};
        return std::string(kind[static_cast<int>(k)]) + " " + std::to_string(SerialOf(a)) + "-" +
               std::to_string(SerialOf(b));
    }
    std::vector<std::string> Step(const std::vector<std::pair<int, int>>& touching) {
        book.Begin();
        for (auto [x, y] : touching) {
            ContactSample s;
            s.a = &slots[x];
            s.b = &slots[y];
            s.depth = 0.1f;
            s.normal = {1, 0, 0};
            int& note = notes[{std::min(x, y), std::max(x, y)}];
            s.placeHint = note;
            s.placeNote = &note;
            book.Add(s);
        }
        book.End();
        book.Commit();
        std::vector<std::string> calls;
        for (const ContactPairs::Event& ev : book.events()) {
            if (ev.kind != ContactCall::TriggerExit) {
                if (book.pair(ev.pair).gone) continue;
                book.pair(ev.pair).announced = true;
            }
            calls.push_back(Name(ev.kind, ev.a, ev.b));
        }
        book.events().clear();
        return calls;
    }
    // What the system sends when the collider with this serial leaves between steps.
    std::vector<std::string> Leave(int serial) {
        std::vector<std::string> calls;
        if (!book.MarkGone(static_cast<uint64_t>(serial))) return calls;
        size_t at = 0;
        while (ContactPairs::Pair* p = book.NextOwedLeave(static_cast<uint64_t>(serial), at))
            calls.push_back(Name(ContactCall::TriggerExit, p->a, p->b));
        return calls;
    }
};

using Calls = std::vector<std::string>;
using Touching = std::vector<std::pair<int, int>>;

TEST(ContactPairs, StepsOfSamplesGiveTheirCalls) {
    struct Case {
        const char* what;
        uint8_t calls;
        std::vector<Touching> steps;
        std::vector<Calls> expected;
    };
    const Case cases[] = {
        {"enter, stay, leave",
         kAll,
         {{{1, 2}}, {{1, 2}}, {{2, 1}}, {}, {}},
         {{"Enter 1-2"}, {"Stay 1-2"}, {"Stay 1-2"}, {"Exit 1-2"}, {}}},
        {"re-enter after a leave",
         kAll,
         {{{1, 2}}, {}, {{1, 2}}, {{1, 2}}},
         {{"Enter 1-2"}, {"Exit 1-2"}, {"Enter 1-2"}, {"Stay 1-2"}}},
        {"calls in key order, whatever order and direction the samples come in",
         kAll,
         {{{3, 4}, {2, 1}, {3, 1}, {5, 4}}, {{5, 4}, {1, 3}, {1, 2}}},
         {{"Enter 1-2", "Enter 1-3", "Enter 3-4", "Collide 4-5"},
          {"Stay 1-2", "Stay 1-3", "Exit 3-4"}}},
        {"a new pair between two going on takes its place in the order",
         kAll,
         {{{1, 3}, {2, 3}}, {{2, 3}, {1, 4}, {1, 3}}},
         {{"Enter 1-3", "Enter 2-3"}, {"Stay 1-3", "Enter 1-4", "Stay 2-3"}}},
        {"one sample twice in a step is one pair",
         kAll,
         {{{1, 2}, {2, 1}}, {{1, 2}, {1, 2}}},
         {{"Enter 1-2"}, {"Stay 1-2"}}},
        {"a solid pair collides once and says nothing more",
         kAll,
         {{{4, 5}}, {{4, 5}}, {}},
         {{"Collide 4-5"}, {}, {}}},
        {"objects that handle only the enter hear no stay and no leave",
         kEnterOnly,
         {{{1, 2}}, {{1, 2}}, {}},
         {{"Enter 1-2"}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book b(c.calls);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(b.Step(c.steps[i]), c.expected[i]) << "step " << i;
    }
}

TEST(ContactPairs, ACollidersPairsEndWhenItLeavesAndComeBackAsNew) {
    Book b;
    EXPECT_EQ(b.Step({{1, 2}, {2, 3}, {4, 5}}), (Calls{"Enter 1-2", "Enter 2-3", "Collide 4-5"}));
    EXPECT_EQ(b.book.touchingCount(), 3u);
    // Slot 2 is disabled between steps: both of its trigger pairs owe a leave, once.
    EXPECT_EQ(b.Leave(2), (Calls{"Exit 1-2", "Exit 2-3"}));
    EXPECT_EQ(b.Leave(2), Calls{});
    EXPECT_EQ(b.book.touchingCount(), 1u);
    // A pair marked gone is never found again: touching again (the collider back, its
    // manifold note still pointing at the old place) it enters as new, and nothing that
    // stopped touching meanwhile is left again.
    EXPECT_EQ(b.Step({{1, 2}, {4, 5}}), (Calls{"Enter 1-2"}));
    EXPECT_EQ(b.Step({{1, 2}}), (Calls{"Stay 1-2"}));
    // A pair whose enter never went out (its collider left inside the step that found
    // it) owes no leave.
    EXPECT_EQ(b.Step({{1, 2}, {1, 3}}), (Calls{"Stay 1-2", "Enter 1-3"}));
    b.book.pair(1).announced = false;  // as when the enter call was skipped
    EXPECT_EQ(b.Leave(3), Calls{});
}

TEST(ContactPairs, PairsKeepTheLowerSerialFirstAndTheNormalTurnsWithThem) {
    Book b;
    b.book.Begin();
    ContactSample s;
    s.a = &b.slots[3];
    s.b = &b.slots[1];
    s.depth = 0.25f;
    s.normal = {0, 0, 1};  // from 1 towards 3
    b.book.Add(s);
    b.book.End();
    ASSERT_EQ(b.book.found().size(), 1u);
    const ContactPairs::Pair& p = b.book.found()[0];
    EXPECT_EQ(p.lo, 1u);
    EXPECT_EQ(p.hi, 3u);
    EXPECT_EQ(p.a, &b.colliders[1]);
    EXPECT_EQ(p.ea, &b.slots[1]);
    EXPECT_EQ(p.normal, (Vec3{0, 0, -1}));  // now from the second (3) towards the first (1)
    EXPECT_FLOAT_EQ(p.depth, 0.25f);
    EXPECT_TRUE(p.trigger);
}

}  // namespace
