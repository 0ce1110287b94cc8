/*
 * Drives one knight through its kit in a loaded scene using injected keys, then judges each move
 * by unit state. The steps share one world and depend on their order: the combo's damage is the
 * baseline the ultimate must exceed, and the H taps supply the charge that E spends.
 */
#include <gtest/gtest.h>

#include "game/units/BuffBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"
#include "testbed/stages/RookieNightStage.h"

using game::BuffBase;
using game::BuffState;
using game::UnitBace;

namespace {

struct Stage {
    testing_support::TestWorld tw;
    // Stays null if the scene lacks the object or component, so assert it before calling Knight or
    // DummiesLost, which dereference it.
    game::RookieNightStage* stage = nullptr;
    Stage() {
        platform::Assets::EnsureDefaultContent();
        tw.world.LoadScene("knight_test");
        tw.Frames(2);
        if (platform::GameObject* o = tw.world.Find("Stage"))
            stage = o->GetComponent<game::RookieNightStage>();
    }
    void Tap(platform::Key k, float hold = 0.05f) {
        auto& in = tw.world.System<platform::InputSystem>();
        in.InjectKey(k, true);
        tw.Step(hold);
        in.InjectKey(k, false);
        // Runs a frame with the key up, so that back-to-back taps of one key stay separate
        // presses.
        tw.Frames(1);
    }
    UnitBace* Knight() const { return stage->hero.Get(); }
    // Sums missing health over the dummies that still resolve: losses of 30 and 10 give 40, while
    // a vanished dummy adds nothing.
    int DummiesLost() const {
        int lost = 0;
        for (auto& d : stage->dummies)
            if (UnitBace* u = d.Get()) lost += u->hpMax - u->hp;
        return lost;
    }
};

}  // namespace

TEST(RookieNightStage, KeysDriveTheKnightThroughItsKitAgainstTheDummies) {
    Stage s;
    ASSERT_NE(s.stage, nullptr);
    ASSERT_NE(s.Knight(), nullptr);
    ASSERT_EQ(s.stage->dummies.size(), 4u);

    // The combo: three presses, three clips, the dummy in front takes every slash.
    for (int i = 0; i < 3; ++i) {
        s.Tap(platform::Key::Q);
        s.tw.Step(0.7f);
    }
    const int afterCombo = s.DummiesLost();
    EXPECT_GT(afterCombo, 0);

    // Held guard.
    auto& in = s.tw.world.System<platform::InputSystem>();
    in.InjectKey(platform::Key::W, true);
    s.tw.Step(2);
    EXPECT_NE(BuffBase::Find(*s.Knight(), "RookieNightSkill"), nullptr);
    EXPECT_FLOAT_EQ(s.Knight()->damageReduction, 0.8f);
    in.InjectKey(platform::Key::W, false);
    s.tw.Step(2.5f);
    EXPECT_EQ(BuffBase::Find(*s.Knight(), "RookieNightSkill"), nullptr);

    // Struck by the dummies, then the ultimate launches the wave.
    s.Tap(platform::Key::H);
    s.Tap(platform::Key::H);
    // Without this check, the zero charge expected after E could pass with nothing ever charged.
    EXPECT_GT(s.Knight()->skills.ultimate.nowChargePara, 0);
    s.Tap(platform::Key::E);
    s.tw.Step(1.2f);
    EXPECT_FLOAT_EQ(s.Knight()->skills.ultimate.nowChargePara, 0);
    EXPECT_GT(s.DummiesLost(), afterCombo);

    // A lethal hit: collapse, getting up, immortal phase.
    s.Tap(platform::Key::K);
    // The blow must leave exactly 1 health, not zero.
    EXPECT_EQ(s.Knight()->hp, 1);
    s.tw.Step(2.5f);
    BuffBase* passive = BuffBase::Find(*s.Knight(), "RookieNightPassive");
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->buffState, BuffState::start);
}
