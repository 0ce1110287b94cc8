// Two thumbs on a phone: SDL finger events, through the window's input mapper, drive the
// HUD's stick and skill buttons, each finger by its own id. The stick held by one finger
// keeps steering while another taps or holds a skill button, and lifting either finger
// lets go of its own control only.
#include <gtest/gtest.h>

#include "game/control/HudFixture.h"
#include "render/InputMapper.h"

using control_test::HudFixture;
using platform::Vec2;

namespace {

constexpr SDL_FingerID kStickFinger = 1001;
constexpr SDL_FingerID kButtonFinger = 2002;

class TwoFingers {
public:
    TwoFingers() { map_.SetSizes(1280, 720, 1280, 720); }
    // A finger event at a screen point in pixels (origin bottom-left, as the HUD sees it).
    void Finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / 1280.0f;
        e.tfinger.y = 1.0f - at.y / 720.0f;
        map_.Handle(e, hud.input());
        hud.f.Frames(1);
    }
    void Down(SDL_FingerID id, Vec2 at) { Finger(SDL_FINGERDOWN, id, at); }
    void Move(SDL_FingerID id, Vec2 at) { Finger(SDL_FINGERMOTION, id, at); }
    void Up(SDL_FingerID id, Vec2 at) { Finger(SDL_FINGERUP, id, at); }

    // The centre of skill button 1..5 (HudFixture places them along the bottom right).
    static Vec2 Button(int slot) { return {1280.0f - 100.0f - 150.0f * float(slot), 100}; }

    HudFixture hud;

private:
    render::InputMapper map_;
};

}  // namespace

// The stick's base stays where the stick finger landed and the knob follows that finger
// only: a tap on the attack button casts the attack without moving or dropping the stick.
TEST(TwoFingerTouch, AButtonTappedWhileTheStickIsHeldLeavesTheStickSteering) {
    TwoFingers t;
    game::UnitBace* h = t.hud.Hero();
    game::Skill& attack = h->skills.attack;  // click: cast on release
    t.Down(kStickFinger, {300, 400});
    t.Move(kStickFinger, {400, 400});
    ASSERT_TRUE(t.hud.stick->IsHeld());
    EXPECT_NEAR(t.hud.stick->input.x, 1, 1e-4f);

    t.Down(kButtonFinger, TwoFingers::Button(1));
    EXPECT_TRUE(attack.isKeeping);
    t.Up(kButtonFinger, TwoFingers::Button(1));
    EXPECT_EQ(h->runningSkill, &attack);
    ASSERT_TRUE(t.hud.stick->IsHeld());
    EXPECT_NEAR(t.hud.stick->input.x, 1, 1e-4f);

    t.Move(kStickFinger, {300, 500});  // still the stick finger's: straight up now
    EXPECT_NEAR(t.hud.stick->input.x, 0, 1e-4f);
    EXPECT_NEAR(t.hud.stick->input.y, 1, 1e-4f);
    t.Up(kStickFinger, {300, 500});
    EXPECT_FALSE(t.hud.stick->IsHeld());
    EXPECT_EQ(t.hud.stick->input, Vec2(0, 0));
}

namespace {
// Skill button 2 made a held skill that may be cast while moving.
game::Skill& MovingSkill(TwoFingers& t) {
    game::UnitBace* h = t.hud.Hero();
    game::Skill& skill = h->skills.skill;
    skill = h->skills.attack;
    skill.skillAni = game::SkillAni::skill;
    skill.spell = game::SpellType::keep;
    skill.canMove = true;
    t.hud.buttons[1]->Init();
    return skill;
}
}  // namespace

// With the stick already held, a moving skill's button leaves the stick to the finger that
// holds it: neither its press, its drag nor its release moves or drops the stick, and
// lifting the stick finger first leaves the skill held.
TEST(TwoFingerTouch, AMovingSkillHeldByASecondFingerNeitherTakesNorDropsTheStick) {
    TwoFingers t;
    game::Skill& skill = MovingSkill(t);
    t.Down(kStickFinger, {300, 400});
    t.Move(kStickFinger, {400, 400});
    const Vec2 base = t.hud.stick->background->anchoredPosition;
    t.Down(kButtonFinger, TwoFingers::Button(2));
    EXPECT_TRUE(skill.isKeeping);
    t.Move(kButtonFinger, TwoFingers::Button(2) + Vec2(-60, 40));
    EXPECT_EQ(t.hud.stick->background->anchoredPosition, base);
    EXPECT_NEAR(t.hud.stick->input.x, 1, 1e-4f);
    EXPECT_NEAR(t.hud.stick->input.y, 0, 1e-4f);

    t.Up(kStickFinger, {400, 400});
    EXPECT_FALSE(t.hud.stick->IsHeld());
    EXPECT_TRUE(skill.isKeeping) << "lifting the stick finger let go of the skill";
    t.Up(kButtonFinger, TwoFingers::Button(2) + Vec2(-60, 40));
    EXPECT_FALSE(skill.isKeeping);
}

// Alone, a moving skill's button doubles as the stick for its finger; a finger put on the
// stick area meanwhile does not take the stick over, and lifting it drops nothing.
TEST(TwoFingerTouch, AMovingSkillsFingerKeepsTheStickUntilItLifts) {
    TwoFingers t;
    game::Skill& skill = MovingSkill(t);
    t.Down(kButtonFinger, TwoFingers::Button(2));
    ASSERT_TRUE(t.hud.stick->IsHeld());
    t.Move(kButtonFinger, TwoFingers::Button(2) + Vec2(0, 100));
    EXPECT_NEAR(t.hud.stick->input.y, 1, 1e-4f);
    t.Down(kStickFinger, {300, 400});
    t.Move(kStickFinger, {400, 400});
    EXPECT_NEAR(t.hud.stick->input.y, 1, 1e-4f);
    t.Up(kStickFinger, {400, 400});
    EXPECT_TRUE(t.hud.stick->IsHeld());
    EXPECT_TRUE(skill.isKeeping);
    t.Up(kButtonFinger, TwoFingers::Button(2) + Vec2(0, 100));
    EXPECT_FALSE(t.hud.stick->IsHeld());
    EXPECT_FALSE(skill.isKeeping);
}
