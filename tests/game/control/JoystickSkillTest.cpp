// The skill buttons: press and release by spell type, the gauges, the self-release of loop
// and disabled held skills, the empty fifth button and the caption naming the pressed skill.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/ui/SkillCaption.h"
#include "platform/text/Lang.h"

using control_test::HudFixture;

namespace {
// The hero's "skill" slot turned into the spell type under test (button 2).
game::Skill& SkillOfType(HudFixture& hud, game::UnitBace* h, game::SpellType spell, float keepTime,
                         float coolTime = 3) {
    // A reference into the hero's own slot, so tests see the timers run and can change fields
    // directly. A second call for the same hero reuses and overwrites this object.
    game::Skill& s = h->skills.skill;
    // Drops the template's values and any cooldown or flag from an earlier call. Fields a test
    // needs beyond the ones below must be set after this function returns.
    s = game::Skill{};
    s.skillName = game::SkillName::防御;
    s.skillAni = game::SkillAni::skill;
    s.spell = spell;
    s.keepTime = keepTime;
    s.coolTime = coolTime;
    s.canMove = false;
    // Init comes after the fields are filled, so the button sets itself up for the new skill and
    // not the one before.
    hud.buttons[1]->Init();
    hud.f.Frames(2);  // one display update: Init leaves the unusable overlay to it
    return s;
}
}  // namespace

// Each spell type gets a fresh HUD, so no cooldown or running skill carries over from the case
// before. The two flags give the expected result: click waits for the release to cast, and select
// is the one type that a release does not end.
TEST(SkillButton, EachSpellTypeCastsAndEndsAsItsTableSays) {
    struct Case {
        game::SpellType spell;
        bool castOnPress;
        bool releaseEnds;  // false: the release only toggles the marker
    };
    for (const Case& c :
         {Case{game::SpellType::no, true, true}, Case{game::SpellType::click, false, true},
          Case{game::SpellType::keep, true, true}, Case{game::SpellType::loop, true, true},
          Case{game::SpellType::select, true, false}}) {
        HudFixture hud;
        game::UnitBace* h = hud.Hero();
        game::Skill& s = SkillOfType(hud, h, c.spell, 0);
        game::JoystickSkill* b = hud.buttons[1];
        // Converted to a number so that a failed check can print which type it was.
        const int spell = static_cast<int>(c.spell);
        b->OnPointerDown(nullptr);
        EXPECT_TRUE(s.isKeeping) << spell;
        EXPECT_TRUE(h->isKeepingSkill) << spell;
        // Compares two truths: the skill is running right after the press exactly when castOnPress
        // says so. For click it is marked as kept here but not yet cast.
        EXPECT_EQ(h->runningSkill == &s, c.castOnPress) << spell;
        EXPECT_TRUE(b->imageSelect->enabled()) << spell;
        b->OnPointerUp(nullptr);
        EXPECT_EQ(h->runningSkill, &s) << spell;  // cast by now in every case
        EXPECT_EQ(s.isKeeping, !c.releaseEnds) << spell;
        // An ended skill has started its 3 second cooldown; select is still kept, so its timer has
        // not started.
        EXPECT_EQ(s.nowCoolTime > 0, c.releaseEnds) << spell;
        if (c.spell == game::SpellType::select) {
            // The marker goes on with the press, off with the first release and on again with the
            // second, while the skill stays kept throughout.
            EXPECT_FALSE(b->imageSelect->enabled());
            b->OnPointerUp(nullptr);
            EXPECT_TRUE(b->imageSelect->enabled());  // each release toggles it
            EXPECT_TRUE(s.isKeeping);
        } else {
            EXPECT_FALSE(b->imageSelect->enabled()) << spell;
        }
    }
}

// Uses click, which casts on release, so the test would notice a release that acts without an
// accepted press. disAble is set after SkillOfType because that call resets the slot.
TEST(SkillButton, ADisabledSkillIgnoresThePressAndSoTheRelease) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::click, 0);
    s.disAble = true;
    hud.buttons[1]->OnPointerDown(nullptr);
    hud.buttons[1]->OnPointerUp(nullptr);
    EXPECT_FALSE(s.isKeeping);
    EXPECT_EQ(h->runningSkill, nullptr);
    EXPECT_FLOAT_EQ(s.nowCoolTime, 0);
}

TEST(SkillButton, AKeepSkillShowsFullAndEndsOnlyOnRelease) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::keep, 0.5f);
    game::JoystickSkill* b = hud.buttons[1];
    b->OnPointerDown(nullptr);
    hud.f.Step(0.3f);
    // After 0.3 s of a 0.5 s keep time the gauge should be near 0.6. It is compared with the live
    // timer because the exact time depends on the frame steps; the looser bound below proves that
    // it moved at all.
    EXPECT_NEAR(b->imageKeep->fillAmount, s.nowKeepTime / 0.5f, 1e-5f);
    EXPECT_GT(b->imageKeep->fillAmount, 0.3f);
    // 0.8 s in total is past the keep time, so the gauge stops at 1. A loop skill would have let
    // go by now.
    hud.f.Step(0.5f);
    EXPECT_TRUE(s.isKeeping);  // full, still held
    EXPECT_FLOAT_EQ(b->imageKeep->fillAmount, 1);
    b->OnPointerUp(nullptr);
    EXPECT_FALSE(s.isKeeping);
    // No frame runs after the release, so the release itself has to empty the gauge.
    EXPECT_FLOAT_EQ(b->imageKeep->fillAmount, 0);
    EXPECT_GT(s.nowCoolTime, 0);
}

TEST(SkillButton, ALoopSkillLetsGoByItselfWhenItsKeepTimeIsFull) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::loop, 0.5f);
    hud.buttons[1]->OnPointerDown(nullptr);
    hud.f.Step(0.3f);
    EXPECT_TRUE(s.isKeeping);
    // 0.3 s is short of the 0.5 s keep time and 0.7 s is past it, so the release falls inside this
    // step. At most about 0.2 s of the 3 s cooldown can have passed when it is checked.
    hud.f.Step(0.4f);
    EXPECT_FALSE(s.isKeeping);
    EXPECT_GT(s.nowCoolTime, 0);
    EXPECT_FALSE(h->isKeepingSkill);
}

// The mana a held skill costs runs out while the finger is still down: the skill timer
// marks it unusable, the button shows it and lets go.
TEST(SkillButton, AHeldSkillThatBecomesUnusableIsReleasedByTheNextDisplayUpdate) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::keep, 5);
    s.cost = 10;
    h->mp = 100;
    hud.f.Frames(2);
    hud.buttons[1]->OnPointerDown(nullptr);
    hud.f.Step(0.1f);
    ASSERT_TRUE(s.isKeeping);
    ASSERT_FALSE(hud.buttons[1]->imageUnAble->enabled());
    h->mp = s.cost - 1;  // drained by a hit, say
    hud.f.Step(0.3f);
    EXPECT_TRUE(s.disAble);
    EXPECT_FALSE(s.isKeeping);
    EXPECT_GT(s.nowCoolTime, 0);
}

// The charge gauge shows the charge as a share of its full value, and "full" exactly when
// the charge is complete.
TEST(SkillButton, TheChargeGaugeFollowsTheChargeAndShowsFullOnlyWhenComplete) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::click, 0, 0);
    game::JoystickSkill* b = hud.buttons[1];
    s.chargePara = 4;
    struct Step {
        float charge;
        float fill;
        bool full;
    };
    for (const Step& k :
         {Step{1, 0.25f, false}, Step{3, 0.75f, false}, Step{4, 1, true}, Step{0, 0, false}}) {
        SCOPED_TRACE(k.charge);
        s.nowChargePara = k.charge;
        hud.f.Frames(2);
        EXPECT_NEAR(b->imageCharge->fillAmount, k.fill, 1e-5f);
        EXPECT_EQ(b->imageFull->enabled(), k.full);
    }
}

TEST(SkillButton, CooldownFillFollowsTheTimerAndStaysEmptyWithoutACooldown) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::click, 0, 2);
    game::JoystickSkill* b = hud.buttons[1];
    b->OnPointerDown(nullptr);
    b->OnPointerUp(nullptr);
    hud.f.Step(0.05f);
    // About 1.95 of 2 s are left, a fill near 0.975; after one more second about 0.95 of 2, near
    // 0.475. The bounds of 0.9 and 0.6 show that the gauge runs down.
    EXPECT_NEAR(b->imageCool->fillAmount, s.nowCoolTime / 2, 1e-5f);
    EXPECT_GT(b->imageCool->fillAmount, 0.9f);
    hud.f.Step(1.0f);
    EXPECT_NEAR(b->imageCool->fillAmount, s.nowCoolTime / 2, 1e-5f);
    EXPECT_LT(b->imageCool->fillAmount, 0.6f);

    // The same slot as s, now with cooldown 0. Dividing the timer by the cooldown would give 0 / 0
    // here, so the gauge needs a defined value, which is 0.
    game::Skill& free = SkillOfType(hud, h, game::SpellType::click, 0, 0);
    b->imageCool->fillAmount = 0.7f;  // left over from the skill before
    // Init runs again because SkillOfType called it before the leftover fill was planted.
    b->Init();
    hud.f.Frames(2);
    b->OnPointerDown(nullptr);
    b->OnPointerUp(nullptr);
    hud.f.Step(0.1f);
    EXPECT_FLOAT_EQ(b->imageCool->fillAmount, 0);
    EXPECT_FLOAT_EQ(free.nowCoolTime, 0);
}

TEST(SkillButton, TheUseCounterShowsTheUsesLeft) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::click, 0, 0);
    s.useTimes = 2;
    s.nowUseTimes = 2;
    // The use counts were set after SkillOfType, so a second Init is needed for the button to show
    // its counter.
    hud.buttons[1]->Init();
    hud.f.Frames(2);
    EXPECT_TRUE(hud.buttons[1]->imageTimes->enabled());
    hud.f.Step(0.05f);
    EXPECT_EQ(hud.buttons[1]->textTimes->text, "2");
    // Changed directly instead of by casting, to test the display alone: the text must follow
    // nowUseTimes, not useTimes, which stays 2.
    s.nowUseTimes = 1;
    hud.f.Step(0.05f);
    EXPECT_EQ(hud.buttons[1]->textTimes->text, "1");
}

TEST(SkillButton, TheFifthButtonIsEmptyWithoutAnExtraItemSkill) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    ASSERT_TRUE(h->skills.itemList.empty());
    EXPECT_EQ(hud.buttons[4]->skill(), nullptr);
    // The fixture built this overlay switched off, so the button must have switched it on itself
    // after finding no skill.
    EXPECT_TRUE(hud.buttons[4]->imageUnAble->enabled());
    hud.buttons[4]->OnPointerDown(nullptr);  // nothing to press
    EXPECT_EQ(h->runningSkill, nullptr);
}

TEST(SkillButton, AMovingSkillHeldOnTheButtonSteersLikeTheStick) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    game::Skill& s = SkillOfType(hud, h, game::SpellType::keep, 5);
    s.canMove = true;
    game::JoystickSkill* b = hud.buttons[1];
    hud.f.Frames(1);
    platform::Rect r;
    // The press goes through the input system here because steering needs a real pointer position,
    // which a direct call with nullptr cannot give.
    ASSERT_TRUE(b->GetComponent<platform::RectTransform>()->GetScreenRect(r));
    const platform::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    hud.input().InjectPointerDown(at);
    hud.f.Frames(1);
    EXPECT_TRUE(s.isKeeping);
    EXPECT_TRUE(hud.stick->IsHeld());
    // 200 units is twice the base's radius of 100, so the stick is fully over to the right.
    hud.input().InjectPointerMove({at.x + 200, at.y});
    hud.f.Step(0.5f);
    EXPECT_GT(h->transform().position().x, 1.0f);
    // The finger comes up outside the 120 wide button, yet the release must still reach it, or the
    // skill and the stick would stay held.
    hud.input().InjectPointerUp({at.x + 200, at.y});
    hud.f.Frames(1);
    EXPECT_FALSE(s.isKeeping);
    EXPECT_FALSE(hud.stick->IsHeld());
}

TEST(SkillButton, APressNamesTheSkillInTheLanguageUntilAMomentAfterTheRelease) {
    HudFixture hud;
    game::UnitBace* h = hud.Hero();
    SkillOfType(hud, h, game::SpellType::click, 0);  // the skill "防御"
    platform::GameObject* o = hud.f.world().CreateObject("SkillName");
    auto* text = o->AddComponent<platform::Text>();
    auto* caption = o->AddComponent<game::SkillCaption>();
    for (game::JoystickSkill* b : hud.buttons) b->caption = caption;
    EXPECT_EQ(caption->alpha(), 0);

    ASSERT_TRUE(platform::Lang::SetCurrent("en"));
    hud.buttons[1]->OnPointerDown(nullptr);
    EXPECT_EQ(text->text, "Guard");
    hud.f.Step(2);  // held: the name stays
    EXPECT_EQ(caption->alpha(), 1);
    platform::Lang::SetCurrent("ja");  // a change of language while shown follows at once
    EXPECT_EQ(text->text, "防御");

    hud.buttons[1]->OnPointerUp(nullptr);
    hud.f.Step(caption->hold * 0.5f);
    EXPECT_EQ(caption->alpha(), 1);
    hud.f.Step(caption->hold * 0.5f + caption->fade * 0.5f);
    EXPECT_GT(caption->alpha(), 0);
    EXPECT_LT(caption->alpha(), 1);
    hud.f.Step(caption->fade);
    EXPECT_EQ(caption->alpha(), 0);

    // A press the button refuses names nothing.
    h->skills.skill.disAble = true;
    hud.buttons[1]->OnPointerDown(nullptr);
    EXPECT_EQ(caption->alpha(), 0);
}
