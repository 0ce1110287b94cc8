// The movement stick, the stick's movement of the hero, the idle takeover and the auto
// buttons, and the skill keys, driven through the HUD as a player would (pointer and keys
// injected into the input system).
#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

using control_test::HudFixture;
using platform::Vec2;
using platform::Vec3;

namespace {
float HeroSpeed(const game::UnitBace* h) {
    return static_cast<float>(h->move) / 100.0f * h->anim->GetFloat("moveSpeed");
}
}  // namespace

TEST(Stick, PressShowsTheBaseAtTheFingerAndDragClampsTheKnobToTheRadius) {
    HudFixture hud;
    hud.Hero();
    hud.f.Frames(1);
    ASSERT_TRUE(hud.stick->gameObject().activeSelf());  // the hero change shows it
    // At canvas scale 1 a screen point and a canvas position are the same numbers, which lets the
    // test compare them directly.
    hud.input().InjectPointerDown({300, 200});
    hud.f.Frames(1);
    ASSERT_TRUE(hud.stick->IsHeld());
    EXPECT_EQ(hud.stick->background->anchoredPosition, Vec2(300, 200));
    hud.input().InjectPointerMove({350, 200});
    hud.f.Frames(1);
    // 50 units of drag over a radius of 100 gives 0.5. The next drag is 400 units up, which would
    // be 4 without the clamp; it gives 1, with the knob at 100.
    EXPECT_NEAR(hud.stick->input.x, 0.5f, 1e-5f);
    EXPECT_EQ(hud.stick->handle->anchoredPosition, Vec2(50, 0));
    hud.input().InjectPointerMove({300, 600});  // far beyond the base: clamped to length 1
    hud.f.Frames(1);
    EXPECT_NEAR(hud.stick->input.y, 1, 1e-5f);
    EXPECT_NEAR(hud.stick->handle->anchoredPosition.y, 100, 1e-4f);
    hud.input().InjectPointerUp({300, 600});
    hud.f.Frames(1);
    EXPECT_FALSE(hud.stick->IsHeld());
    EXPECT_EQ(hud.stick->handle->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(hud.stick->input, Vec2(0, 0));
}

TEST(Stick, AnyDeflectionMovesTheHeroAtFullSpeedInThatDirectionFromWhereItStands) {
    struct Case {
        // The knob's offset from the centre of the base. Its x maps to world x and its y to world
        // z, so (0, -100) means (0, 0, -1).
        Vec2 knob;
        Vec3 direction;
    };
    // The knob at (1, 0) is just 1% of the radius, yet the hero must cover the same distance as at
    // full tilt.
    for (const Case& c :
         {Case{{100, 0}, {1, 0, 0}}, Case{{1, 0}, {1, 0, 0}}, Case{{0, -100}, {0, 0, -1}}}) {
        HudFixture hud;
        // At the origin a wrong direction taken from the hero's position would not show, since
        // that position would be zero.
        game::UnitBace* h = hud.Hero({5, 0, 5});  // away from the origin on purpose
        // The knob is placed without any press: the hero's movement follows the knob's position,
        // so this alone is enough to make it run.
        hud.stick->handle->anchoredPosition = c.knob;
        const Vec3 start = h->transform().position();
        hud.f.Step(0.5f);
        const Vec3 moved = h->transform().position() - start;
        const float expected = HeroSpeed(h) * 0.5f;
        // The dot product is the distance covered along the expected direction; the 5% margin
        // allows for the time being cut into steps.
        EXPECT_NEAR(Vec3::Dot(moved, c.direction), expected, expected * 0.05f)
            << c.knob.x << "," << c.knob.y;
        // What remains after removing the part along the direction is sideways drift, which should
        // be nil.
        EXPECT_NEAR((moved - c.direction * Vec3::Dot(moved, c.direction)).Magnitude(), 0, 1e-3f);
        EXPECT_GT(Vec3::Dot(h->transform().forward(), c.direction), 0.99f);
        EXPECT_TRUE(h->anim->GetBool("run"));
        // While the knob is off centre the timer is kept at its full value; it starts to run down
        // once the stick is let go.
        EXPECT_FLOAT_EQ(hud.pm->isPlayerMove, game::PlayerManager::kStickHold);
        // Let go: the run stops and the stick timer runs out.
        hud.stick->OnPointerUp(nullptr);
        hud.f.Step(0.2f);
        EXPECT_FALSE(h->anim->GetBool("run"));
        EXPECT_FLOAT_EQ(hud.pm->isPlayerMove, 0);
    }
}

// The stick walks the hero at its move stat to the hundredth: the movement rune's first rank
// (+50) must show, as its row's text says (4.2 -> 4.7).
TEST(Stick, TheStickWalksAtTheMoveStatToTheHundredth) {
    for (const auto& [move, unitsPerSecond] : {std::pair{420, 4.2f}, {470, 4.7f}, {520, 5.2f}}) {
        HudFixture hud;
        game::UnitBace* h = hud.Hero();
        h->move = move;
        h->SetMoveSpeed(1);
        hud.stick->handle->anchoredPosition = {100, 0};
        const Vec3 start = h->transform().position();
        hud.f.Step(1);
        EXPECT_NEAR((h->transform().position() - start).x, unitsPerSecond, 0.05f) << move;
    }
}

TEST(Stick, AStaggeredHeroIgnoresTheStick) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    h->anim->SetBool("getHit", true);
    // The same full tilt that moves the hero in the test above, so the exact match with the start
    // position shows that the stagger blocks it.
    hud.stick->handle->anchoredPosition = {100, 0};
    hud.f.Step(0.2f);
    EXPECT_EQ(h->transform().position(), Vec3(0, 0, 0));
}

TEST(IdleTakeover, ThirtySecondsOfRealTimeSwitchBothModesOnAndAFieldTouchSwitchesThemOff) {
    HudFixture hud;
    hud.Hero();
    platform::Time::SetTimeScale(0);  // a paused game still counts real time
    // 29.9 s and then 0.2 s more place the two checks on either side of the 30 second limit.
    hud.f.testWorld().driver.RealSeconds(29.9f);
    EXPECT_FALSE(hud.pm->battleAuto);
    hud.f.testWorld().driver.RealSeconds(0.2f);
    // The time scale is set for the whole process, so leaving it at 0 would freeze the tests that
    // run after this one.
    platform::Time::SetTimeScale(1);
    EXPECT_TRUE(hud.pm->allAuto);
    EXPECT_TRUE(hud.pm->battleAuto);
    EXPECT_TRUE(hud.pm->isnoTouch);
    EXPECT_TRUE(hud.autoButtons->CheckImageAll->activeSelf());
    EXPECT_TRUE(hud.autoButtons->CheckImageBattle->activeSelf());

    // Press and release are both injected before the next frame, so a tap shorter than a frame
    // must still count as a touch.
    hud.input().InjectPointerDown(HudFixture::FieldPoint());
    hud.input().InjectPointerUp(HudFixture::FieldPoint());
    hud.f.Frames(1);
    EXPECT_FALSE(hud.pm->allAuto);
    EXPECT_FALSE(hud.pm->battleAuto);
    EXPECT_FALSE(hud.pm->isnoTouch);
    EXPECT_FALSE(hud.autoButtons->CheckImageAll->activeSelf());
    EXPECT_LT(hud.pm->noTouchTime, 0.1f);
}

TEST(IdleTakeover, ATouchOnAnAutoButtonKeepsTheModesAndLetsTheButtonAct) {
    HudFixture hud;
    hud.Hero();
    // Enters the takeover directly instead of waiting 30 seconds for it.
    hud.pm->SetNoTouch(true);
    hud.input().InjectPointerDown(HudFixture::AllAutoPoint());
    hud.input().InjectPointerUp(HudFixture::AllAutoPoint());
    hud.f.Frames(1);
    // The order matters: the touch ends the takeover but leaves both modes on, so the click finds
    // full auto on and turns it off. Had the touch cleared the modes first, the click would have
    // turned full auto back on.
    EXPECT_FALSE(hud.pm->isnoTouch);
    // The click then switched full auto off; auto battle stays on.
    EXPECT_FALSE(hud.pm->allAuto);
    EXPECT_TRUE(hud.pm->battleAuto);
}

TEST(IdleTakeover, NoneWhileAutoBattleIsOnAndKeysCountAsTouches) {
    HudFixture hud;
    hud.Hero();
    hud.pm->battleAuto = true;
    // 31 s is past the limit, but auto battle is on. That time must not be saved up either, or the
    // takeover would come as soon as the mode goes off below.
    hud.f.Step(31);
    EXPECT_FALSE(hud.pm->isnoTouch);
    EXPECT_FALSE(hud.pm->allAuto);

    hud.pm->battleAuto = false;
    hud.f.Step(20);
    hud.input().InjectKey(platform::Key::Q, true);
    hud.f.Frames(1);
    hud.input().InjectKey(platform::Key::Q, false);
    // 40 s pass in total, more than the limit, but the key splits them into two stretches of 20 s,
    // each too short for a takeover.
    hud.f.Step(20);
    EXPECT_FALSE(hud.pm->isnoTouch);  // the key reset the idle time
}

// Calls the handlers directly, which needs no hero. The modes go from both off to both on, then to
// both off, and the check marks must follow each change.
TEST(AutoButtons, FullAutoImpliesAutoBattleAndAutoBattleOffEndsFullAuto) {
    HudFixture hud;
    hud.autoButtons->OnAllAuto();
    EXPECT_TRUE(hud.pm->allAuto);
    EXPECT_TRUE(hud.pm->battleAuto);
    EXPECT_TRUE(hud.autoButtons->CheckImageBattle->activeSelf());
    hud.autoButtons->OnBattleAuto();
    EXPECT_FALSE(hud.pm->allAuto);
    EXPECT_FALSE(hud.pm->battleAuto);
    EXPECT_FALSE(hud.autoButtons->CheckImageAll->activeSelf());
    EXPECT_FALSE(hud.autoButtons->CheckImageBattle->activeSelf());
}

TEST(SkillKeys, AHeldKeyPressesOnceOnTheWayDownAndReleasesOnceOnTheWayUp) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    // Q drives the first skill button, which holds the attack. The reference points into the
    // hero's slot, so the later checks see its live state.
    game::Skill& attack = h->skills.attack;  // click: cast on release
    hud.input().InjectKey(platform::Key::Q, true);
    hud.f.Frames(1);
    EXPECT_TRUE(attack.isKeeping);
    EXPECT_EQ(h->runningSkill, nullptr);
    hud.f.Frames(10);  // held: nothing more happens
    EXPECT_TRUE(attack.isKeeping);
    EXPECT_EQ(h->runningSkill, nullptr);
    hud.input().InjectKey(platform::Key::Q, false);
    hud.f.Frames(1);
    EXPECT_FALSE(attack.isKeeping);
    EXPECT_EQ(h->runningSkill, &attack);
}

TEST(SkillKeys, AMovingSkillPressedByKeyLeavesTheStickAlone) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    // Copying the attack gives the second slot a complete skill; the next lines change just what
    // this test needs, and Init then makes the button take it up.
    h->skills.skill = h->skills.attack;
    h->skills.skill.skillAni = game::SkillAni::skill;
    h->skills.skill.spell = game::SpellType::keep;
    h->skills.skill.canMove = true;
    hud.buttons[1]->Init();
    hud.input().InjectKey(platform::Key::W, true);
    hud.f.Frames(1);
    EXPECT_TRUE(h->skills.skill.isKeeping);
    // Pressed with the pointer, such a skill also holds the stick; a key has no screen position to
    // steer from, so the stick must stay free.
    EXPECT_FALSE(hud.stick->IsHeld());
}

TEST(PadInput, ArrowKeysHoldTheStickFullyOverInTheirDirectionUntilLetGo) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    hud.input().InjectKey(platform::Key::RightArrow, true);
    hud.input().InjectKey(platform::Key::UpArrow, true);
    hud.f.Step(0.5f);
    ASSERT_TRUE(hud.stick->IsHeld());
    EXPECT_EQ(hud.stick->background->anchoredPosition, Vec2(300, 200));
    // Right and up together make (1, 1), whose length is about 1.41. It is brought back to 1,
    // about 0.71 on each axis, so a diagonal does not push the stick past its edge.
    EXPECT_NEAR(hud.stick->input.Magnitude(), 1, 1e-4f);
    EXPECT_NEAR(hud.stick->input.x, hud.stick->input.y, 1e-4f);
    const Vec3 p = h->transform().position();
    EXPECT_GT(p.x, 0.5f);
    // Equal stick axes must give equal steps in world x and z, as the hero started at the origin.
    EXPECT_NEAR(p.x, p.z, 1e-3f);
    hud.input().InjectKey(platform::Key::RightArrow, false);
    hud.input().InjectKey(platform::Key::UpArrow, false);
    hud.f.Frames(1);
    EXPECT_FALSE(hud.stick->IsHeld());
    EXPECT_EQ(hud.stick->handle->anchoredPosition, Vec2(0, 0));
}

TEST(PadInput, TheControllerStickSteersPastItsDeadZoneAndFaceButtonsPressTheSkillButtons) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    hud.input().InjectGamepadConnected(true);
    // 0.1 lies inside the dead zone, so the stick must not be taken; the full -1 that follows must
    // take it.
    hud.input().InjectGamepadAxis(platform::GamepadAxis::LeftX, 0.1f);  // resting drift
    hud.f.Frames(2);
    EXPECT_FALSE(hud.stick->IsHeld());
    hud.input().InjectGamepadAxis(platform::GamepadAxis::LeftX, -1);
    hud.f.Frames(2);
    EXPECT_TRUE(hud.stick->IsHeld());
    EXPECT_NEAR(hud.stick->input.x, -1, 1e-4f);

    game::Skill& attack = h->skills.attack;
    // South presses the first skill button, so the attack behaves as it does with Q: kept while
    // down, cast on release.
    hud.input().InjectGamepadButton(platform::GamepadButton::South, true);
    hud.f.Frames(1);
    EXPECT_TRUE(attack.isKeeping);
    hud.input().InjectGamepadButton(platform::GamepadButton::South, false);
    hud.f.Frames(1);
    EXPECT_FALSE(attack.isKeeping);
    EXPECT_EQ(h->runningSkill, &attack);

    // Unplugging lets go of everything the controller held.
    hud.input().InjectGamepadButton(platform::GamepadButton::East, true);
    // The stick is still fully left and East is still down, with no release injected for either,
    // so the disconnect alone has to let go of both.
    hud.input().InjectGamepadConnected(false);
    hud.f.Frames(2);
    EXPECT_FALSE(hud.input().GamepadButtonHeld(platform::GamepadButton::East));
    EXPECT_FALSE(hud.stick->IsHeld());
}
