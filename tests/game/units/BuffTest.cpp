#include <gtest/gtest.h>

#include <vector>

#include "game/frame/GameLayers.h"
#include "game/support/CombatFixture.h"
#include "platform/content/ComponentRegistry.h"

using combat_test::CombatFixture;
using game::BuffBase;
using game::BuffState;
using game::BuffType;
using game::UnitBace;

namespace {

/// Counts the hooks a buff receives and the values BuffAdd sees.
class ProbeBuff : public BuffBase {
public:
    int adds = 0, loops = 0, resets = 0, removes = 0;
    float lastAddValue = 0;
    // Lists only the base class's fields, so the counters are not part of the data a template can
    // set.
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        BuffBase::Fields(f);
    }
    // These two forward to the base class so that a test can see the return value, which is the
    // change really applied and not the one asked for.
    float MoveByMin(float s) { return SetMoveSpeedByMin(s); }
    float AttackByMin(float s) { return SetAttackSpeedByMin(s); }

protected:
    void BuffAdd() override {
        ++adds;
        lastAddValue = value;
    }
    void BuffLoop() override { ++loops; }
    void BuffRset() override { ++resets; }
    void BuffRemove() override { ++removes; }
};
// The JSON template below names this type as a string, so the type has to be registered under that
// name before the template can be instantiated.
RR_REGISTER_COMPONENT(ProbeBuff);

platform::GameObject& ProbeTemplate() {
    // The flag outlives a single fixture: the template is added once per process, however many
    // tests ask for it.
    static bool added = false;
    if (!added) {
        added = true;
        combat_test::EnsureProbeTemplates();
        platform::Assets::Get().AddTemplates(
            platform::Json::parse(
                R"([{ "name": "ProbeBuff", "components": [{ "type": "ProbeBuff" }] }])"),
            "buff-test");
    }
    return CombatFixture::Template("ProbeBuff");
}

// Requests the buff and initialises it with the unit as both carrier and source. Init runs on a
// repeated application too, on the object already there. The cast relies on the template holding a
// ProbeBuff. Null is passed on when the unit refuses the buff, so a caller that expects one must
// not assume it.
ProbeBuff* Apply(UnitBace* u, float destroyTime, int lv, int lvMax, float loop, float value) {
    auto* b = static_cast<ProbeBuff*>(u->CheckBuffToAdd(ProbeTemplate()));
    if (b)
        b->Init(BuffType::plus, u, u, destroyTime, BuffState::start, lv, lvMax, loop, value,
                nullptr, nullptr);
    return b;
}

// A pooled buff has level 0 and an inactive object; both are checked because either alone could
// hold for a buff that is still in use.
bool InPool(const BuffBase* b) { return b->buffLv == 0 && !b->gameObject().activeSelf(); }

}  // namespace

// Level -1 asks for one level more, up to the maximum. Three applications therefore give levels 1,
// 2 and 3 with one BuffAdd each, and from then on only the strength of the value matters.
TEST(BuffBase, StackingRaisesToTheTopThenOnlyTopsUpTheDifference) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 0, -1, 3, 0, -0.2f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Apply(u, 0, -1, 3, 0, -0.2f), b);  // one buff per template
    Apply(u, 0, -1, 3, 0, -0.2f);
    EXPECT_EQ(b->buffLv, 3);
    EXPECT_EQ(b->adds, 3);
    Apply(u, 0, -1, 3, 0, -0.2f);  // same strength at the top: nothing
    EXPECT_EQ(b->adds, 3);
    Apply(u, 0, -1, 3, 0, 0.1f);  // weaker: nothing
    EXPECT_EQ(b->adds, 3);
    Apply(u, 0, -1, 3, 0, -0.5f);  // stronger: only the difference
    EXPECT_EQ(b->adds, 4);
    // The strongest value so far was -0.2, so -0.5 adds -0.5 - (-0.2) = -0.3 and the level stays
    // at 3.
    EXPECT_FLOAT_EQ(b->lastAddValue, -0.3f);
    EXPECT_EQ(b->buffLv, 3);
    Apply(u, 0, -1, 3, 0, -0.5f);  // as strong as the strongest so far: nothing
    Apply(u, 0, -1, 3, 0, -0.4f);
    EXPECT_EQ(b->adds, 4);
    Apply(u, 0, 2, 3, 0, 0.7f);  // an explicit level sets it and applies the value as given
    EXPECT_EQ(b->buffLv, 2);
    EXPECT_FLOAT_EQ(b->lastAddValue, 0.7f);
}

// The total slow has to equal the strongest single application, and removal must return exactly
// that total. For -0.3, -0.5, -0.4, -0.5 the speed goes 1, 0.7, 0.5 and then stays, because
// neither -0.4 nor the second -0.5 exceeds what is already applied.
TEST(BuffBase, SlowStackedAtTheTopReachesTheStrongestApplicationAndGivesItBack) {
    // Level -1, maximum 1, from MoveSpeed 1. Value 0 stands for the slow's own -0.3.
    struct Case {
        std::vector<float> values;
        float during;
    };
    const Case cases[] = {
        {{-0.3f, -0.3f, -0.5f}, 0.5f},
        {{-0.3f, -0.5f, -0.5f}, 0.5f},
        {{-0.3f, -0.5f, -0.4f, -0.5f}, 0.5f},
        {{0, -0.5f}, 0.5f},
        {{0, -0.3f, 0}, 0.7f},
        {{-0.5f, 0}, 0.5f},
        {{-0.2f, -0.3f, -0.7f}, 0.3f},
    };
    for (const Case& k : cases) {
        // A new fixture for each row makes the speed start from 1 again.
        CombatFixture c;
        UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
        BuffBase* b = nullptr;
        for (float v : k.values) {
            b = u->CheckBuffToAdd(*c.conf->buff.Slow);
            b->Init(BuffType::slow, u, u, 0, BuffState::start, -1, 1, 0, v, nullptr, nullptr);
        }
        // The pointer difference is the index of the row, so a failure names its case.
        EXPECT_FLOAT_EQ(u->MoveSpeed(), k.during) << "case " << (&k - cases);
        b->DestroyByPool();
        EXPECT_FLOAT_EQ(u->MoveSpeed(), 1.0f) << "case " << (&k - cases);
        EXPECT_TRUE(u->BuffDic.empty());
    }
}

// With a life of 2 and a loop time of 0.5 the loops fall at 0.5, 1, 1.5 and 2. At 1.95 three have
// run; at 2.05 the fourth has run and the buff has already left the unit.
TEST(BuffBase, LoopCountsTheLifetimeAndEndsRightAfterTheLastLoop) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 2, -1, 1, 0.5f, 0);
    c.Step(1.95f);
    EXPECT_EQ(b->loops, 3);
    EXPECT_FALSE(InPool(b));
    c.Step(0.1f);
    EXPECT_EQ(b->loops, 4);
    EXPECT_EQ(b->removes, 1);
    EXPECT_TRUE(InPool(b));
    EXPECT_EQ(BuffBase::Find(*u, "ProbeBuff"), nullptr);
    c.Step(2);
    EXPECT_EQ(b->loops, 4);  // its calls were cancelled
}

// Repeating the buff keeps the larger lifetime but restarts its count. Applied at 0 for 2 s and
// again at 1.5 for 0.5 s, it ends at 1.5 + 2 = 3.5, so it is alive at 3.4 and pooled at 3.7.
TEST(BuffBase, ReapplyingShorterKeepsTheLongerLifeCountedFromNow) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 2, -1, 1, 0.1f, 0);
    c.Step(1.5f);
    Apply(u, 0.5f, -1, 1, 0.1f, 0);
    EXPECT_FLOAT_EQ(b->destroyTime, 2);
    c.Step(1.9f);  // 3.4 s in: the first life would have ended at 2
    EXPECT_FALSE(InPool(b));
    c.Step(0.3f);
    EXPECT_TRUE(InPool(b));
}

// The lifetime is counted by the loop, so with a loop time of 0 the life of 1 s is never used up,
// even after 3 s.
TEST(BuffBase, WithoutLoopTimeItNeverEndsByItself) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 1, -1, 1, 0, 0);
    c.Step(3);
    EXPECT_FALSE(InPool(b));
    EXPECT_EQ(b->loops, 0);
}

// ReSet(-1) climbs one level and stops at the maximum: from 1 to 2, then still 2. An explicit
// level is taken as it is, even 5 above a maximum of 2. Each call runs the reset hook and none
// runs BuffAdd again.
TEST(BuffBase, ResetChangesTheLevelWithoutReapplying) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 0, -1, 2, 0, 1);
    b->ReSet(-1);
    b->ReSet(-1);
    EXPECT_EQ(b->buffLv, 2);
    b->ReSet(5);
    EXPECT_EQ(b->buffLv, 5);
    EXPECT_EQ(b->resets, 3);
    EXPECT_EQ(b->adds, 1);
}

TEST(BuffBase, PlacementOnTheCarrierOrAGivenParent) {
    CombatFixture c;
    UnitBace* u = c.Unit({3, 0, 2}, c.f.Friends());
    ProbeBuff* b = Apply(u, 0, -1, 1, 0, 0);
    EXPECT_EQ(b->transform().parent(), &u->transform());
    // The buff sits 0.01 above the carrier's origin, while a buff given its own parent sits
    // exactly on that parent.
    EXPECT_NEAR(b->transform().position().y, 0.01f, 1e-5f);
    EXPECT_NEAR(b->transform().position().x, 3, 1e-5f);
    b->DestroyByPool();
    platform::Node* hand = u->bulletPosRight.Get();
    ASSERT_NE(hand, nullptr);
    auto* b2 = static_cast<ProbeBuff*>(u->CheckBuffToAdd(ProbeTemplate()));
    b2->Init(BuffType::plus, u, u, 0, BuffState::start, -1, 1, 0, 0, hand, nullptr);
    EXPECT_EQ(b2->transform().parent(), hand);
    EXPECT_NEAR(platform::Vec3::Distance(b2->transform().position(), hand->position()), 0, 1e-5f);
}

// A slow-down may not take the speed below 0.2. From 0.5 a change of -0.5 would give 0, so the
// speed stops at 0.2 and -0.3 is returned. The caller needs that figure to give back no more than
// was taken.
TEST(BuffBase, MinimumSpeedsCapTheChangeAndReportWhatWasApplied) {
    struct Case {
        float start, delta, expectSpeed, expectReturn;
    };
    const Case cases[] = {
        {0.5f, -0.5f, 0.2f, -0.3f},  // cut at the floor
        {0.2f, -0.5f, 0.2f, 0.0f},   // already at the floor: nothing
        {1.0f, -0.3f, 0.7f, -0.3f},  // above the floor: as asked
        {1.0f, 0.4f, 1.4f, 0.4f},    // speed-ups are not capped
    };
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* b = Apply(u, 0, -1, 1, 0, 0);
    for (const Case& k : cases) {
        // Both speeds are set anew for each row, since the same unit and buff serve the whole
        // table.
        u->SetMoveSpeed(k.start);
        EXPECT_FLOAT_EQ(b->MoveByMin(k.delta), k.expectReturn) << k.start << " " << k.delta;
        EXPECT_FLOAT_EQ(u->MoveSpeed(), k.expectSpeed);
        u->SetAttackSpeed(k.start);
        EXPECT_FLOAT_EQ(b->AttackByMin(k.delta), k.expectReturn);
        EXPECT_FLOAT_EQ(u->AttackSpeed(), k.expectSpeed);
    }
}

TEST(BuffBase, ABuffOnAUnitInGrassTakesTheGrassLayerAndLeavesItOnRemoval) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Enemies());  // monsters hide by layer
    // The layer is set before the buff is applied, because the buff picks it up from its carrier.
    // Back in the pool it must be on layer 0, or its next carrier would inherit the grass layer.
    u->SetInGrassLayer(game::kGrassLayer);
    ProbeBuff* b = Apply(u, 0, -1, 1, 0, 0);
    EXPECT_EQ(b->gameObject().layer(), game::kGrassLayer);
    b->DestroyByPool();
    EXPECT_EQ(b->gameObject().layer(), 0);
}

TEST(BuffBase, ABuffWhoseCarrierIsGoneReturnsToThePoolWithoutTouchingTables) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    // The buff hangs on a separate object, so destroying the carrier does not destroy the buff
    // with it.
    platform::GameObject* stand = c.f.world().CreateObject("stand");
    auto* b = static_cast<ProbeBuff*>(u->CheckBuffToAdd(ProbeTemplate()));
    b->Init(BuffType::plus, u, u, 0, BuffState::start, -1, 1, 0, 0, &stand->transform(), nullptr);
    c.f.world().Destroy(&u->gameObject());
    // A short step lets the destruction take effect; after it the buff's reference to its carrier
    // reads as empty.
    c.Step(0.05f);
    ASSERT_FALSE(b->my);
    b->DestroyByPool();
    EXPECT_TRUE(InPool(b));
    EXPECT_EQ(b->removes, 1);
    b->DestroyByPool();  // a second end before reuse changes nothing
    EXPECT_EQ(b->removes, 1);
    // One entry shows that the second call did not push the object again; a duplicate would hand
    // the same buff to two users.
    EXPECT_EQ(game::PoolManager::Instance().poolDataDic["ProbeBuff"].size(), 1u);
}

// CheckBuffState only tells whether the unit carries the buff, so asking for cold succeeds while
// the buff is in wait. GetCheckBuffStateToRun does compare the state, and it is given no callback
// here.
TEST(BuffBase, StateChecksRunOnlyInTheAskedState) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    platform::GameObject& t = ProbeTemplate();
    EXPECT_FALSE(u->CheckBuffState(t, BuffState::start));
    ProbeBuff* b = Apply(u, 0, -1, 1, 0, 0);
    b->buffState = BuffState::wait;
    EXPECT_TRUE(u->CheckBuffState(t, BuffState::cold));  // the state is not consulted
    EXPECT_FALSE(u->GetCheckBuffStateToRun(t, BuffState::start, nullptr));
    EXPECT_TRUE(u->GetCheckBuffStateToRun(t, BuffState::wait, nullptr));
}

TEST(BuffBase, DestroyAllEndsEveryBuffAndUndoesIt) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Friends());
    ProbeBuff* probe = Apply(u, 0, -1, 1, 0, 0);
    BuffBase* slow = u->CheckBuffToAdd(*c.conf->buff.Slow);
    // The slow still has most of its 5 s left and no time is stepped, so the restored speed comes
    // from DestroyAll itself and not from the buff running out.
    slow->Init(BuffType::slow, u, u, 5, BuffState::start, -1, 1, 0.1f, -0.3f, nullptr, nullptr);
    BuffBase::DestroyAll(*u);
    EXPECT_TRUE(u->BuffDic.empty());
    EXPECT_TRUE(InPool(probe));
    EXPECT_TRUE(InPool(slow));
    EXPECT_FLOAT_EQ(u->MoveSpeed(), 1);
}

TEST(BuffBase, AHiddenMonstersBuffsGoToTheGrassLayerAndBackWhenItIsShown) {
    CombatFixture c;
    UnitBace* u = c.Unit({0, 0, 0}, c.f.Enemies());
    ProbeBuff* b = Apply(u, 0, -1, 1, 0, 0);
    platform::GameObject* spark = c.f.world().CreateObject("spark");
    spark->transform().SetParent(&b->transform(), false);
    u->HideInGrass();
    EXPECT_EQ(b->gameObject().layer(), game::kGrassLayer);
    EXPECT_EQ(spark->layer(), game::kGrassLayer);
    u->ViewInGrass();  // shown again: the buff is drawn with it
    EXPECT_EQ(b->gameObject().layer(), 0);
    EXPECT_EQ(spark->layer(), 0);
}
