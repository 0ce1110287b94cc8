/*
 * Tests a unit's skills from the text of an animation event up to cooldown, mana and animation
 * state. A record is written into a slot with SetSkillPara or ChangSkill, Spelld starts it and
 * makes it the runningSkill, Touch applies its effect and cost, and Cold starts the cooldown. The
 * tests call these by hand or let the clip send its own events while Step advances time. Much of
 * the state is shared: runningSkill, isSkilling and the animator's bools decide together whether a
 * later call ends, keeps or ignores a skill.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "game/support/UnitFixture.h"
#include "game/units/SkillEventArgs.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/content/ContentError.h"

using game::Skill;
using game::SkillAni;
using game::SkillName;
using game::SpellType;
using game::UnitBace;
using game_test::UnitFixture;

namespace {

// Builds a loose record that has no effect until it is copied into a unit's slot. The skill name
// is an arbitrary valid one, and fields not set here keep the defaults of Skill, such as the combo
// window of 1.5 s.
Skill MakeSkill(SkillAni slot, SpellType spell, float coolTime = 0, int cost = 0) {
    Skill s;
    s.skillName = SkillName::斬撃;
    s.skillAni = slot;
    s.spell = spell;
    s.coolTime = coolTime;
    s.cost = cost;
    return s;
}

// A caster with one opponent 3 in front of it. The units belong to the fixture's world, so f is
// declared first and the pointers hold only while it lives.
struct Caster {
    UnitFixture f;
    UnitBace* u;
    UnitBace* foe;
    Caster() {
        u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
        foe = f.Spawn("TestUnit", {0, 0, 3}, f.Enemies(), {0, 0, 0});
    }
    const std::string& State() { return u->anim->CurrentStateName(0); }
};

}  // namespace

TEST(SkillEventArgs, TouchTextsTable) {
    struct Case {
        const char* text;
        bool ok;
        const char* anchor;
        bool hasAngle;
        float angle;
        bool hasPower;
        float power;
        bool continues;
        const char* slot;
    };
    // The fields are anchor, angle, power, continue and slot. Blanks around a field are dropped,
    // an empty field keeps its default, and text of any kind in the fourth field means continue.
    // The has flags tell an explicit value from a default: "left,3,0" has a power of 0, while
    // "right" has none and reads 1.
    const Case cases[] = {
        {"left,30,1.5,,ultimate", true, "left", true, 30, true, 1.5f, false, "ultimate"},
        {"right", true, "right", false, 0, false, 1, false, ""},
        {"middle,,2", true, "middle", false, 0, true, 2, false, ""},
        {" left , -12.5 , 0.25 , more ", true, "left", true, -12.5f, true, 0.25f, true, ""},
        {"x,1.25e1,+3,1", true, "x", true, 12.5f, true, 3, true, ""},
        {",,,,", true, "", false, 0, false, 1, false, ""},
        {"left,3,0", true, "left", true, 3, true, 0, false, ""},
        {"left,abc", false, "left", false, 0, false, 1, false, ""},
        {"left,1,2.5x", false, "left", true, 1, false, 1, false, ""},
        {"left,1,2,,bogus", false, "left", true, 1, true, 2, false, ""},
        {"left,1,2,3,4,5", false, "left", true, 1, true, 2, true, ""},  // "4" is no slot
    };
    for (const auto& c : cases) {
        game::TouchEventArgs a;
        std::string error;
        const bool ok = game::ParseTouchArgs(c.text, a, &error);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The error text and the result must agree: a failure says why, and a success leaves the
        // text empty.
        EXPECT_EQ(ok, error.empty()) << c.text << ": " << error;
        EXPECT_EQ(a.anchor, c.anchor) << c.text;
        EXPECT_EQ(a.hasAngle, c.hasAngle) << c.text;
        EXPECT_FLOAT_EQ(a.angle, c.angle) << c.text;
        EXPECT_EQ(a.hasPower, c.hasPower) << c.text;
        EXPECT_FLOAT_EQ(a.power, c.power) << c.text;
        // After a failure the fields read before the bad one keep their values, as in
        // "left,1,2.5x" with angle 1 and power still 1. The last two fields are promised only for
        // a good text.
        if (ok) {
            EXPECT_EQ(a.continues, c.continues) << c.text;
            EXPECT_EQ(a.slot, c.slot) << c.text;
        }
    }
}

TEST(SkillEventArgs, BadTouchTextsAreContentErrorsNamingTheClip) {
    // Loads the game's clips before the last check, which runs over the clips in the asset store
    // and would have nothing to look at in an empty one.
    platform::Assets::EnsureDefaultContent();
    platform::AnimationClip good;
    good.name = "test/good";
    good.events = {{0.1f, "Touch", "left,30,1.5,,ultimate"},
                   {0.2f, "Spell", "whatever, not checked"}};
    platform::AnimationClip bad;
    bad.name = "test/bad";
    // The first event is good and the second has the bad slot, so the reported index must be 1 and
    // not simply the first Touch found.
    bad.events = {{0.1f, "Touch", "left"}, {0.3f, "Touch", "right,1,2,,sideways"}};
    EXPECT_NO_THROW(game::CheckSkillEventTexts({&good}));
    try {
        // The good clip comes first, so the error has to name the clip that failed and not the
        // start of the list.
        game::CheckSkillEventTexts({&good, &bad});
        FAIL() << "a bad slot name must be reported";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(e.file().find("test/bad"), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), "events[1].arg");
        EXPECT_NE(e.expected().find("sideways"), std::string::npos) << e.what();
    }
    // The game's own clips are all well formed (the manager checks them at start).
    EXPECT_NO_THROW(
        game::CheckSkillEventTexts(platform::Assets::Get().All<platform::AnimationClip>()));
}

namespace {
// A number format that reads "0,5" for a half, as several languages write it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(SkillEventArgs, DecimalPointWhateverTheLocale) {
    // The locale owns the facet and deletes it, so the bare new does not leak. A locale built this
    // way has no name, so it cannot be relied on to change the C locale too, which is switched
    // separately below.
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const char* cSaved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale may overwrite the text its earlier result points
    // to.
    const std::string cLocale = cSaved ? cSaved : "C";
    // The second name is tried only if the first is not installed. If neither is, the C locale
    // stays as it was and the test goes on with the C++ one.
    const bool cSwitched =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    game::TouchEventArgs a;
    // A parser that followed the locale would stop at the point in "0.5" and either read 0 or
    // reject the text.
    const bool ok = game::ParseTouchArgs("left,0.5,1.75", a);
    // Both locales are restored before the checks, so failure messages and later tests do not run
    // with comma decimals.
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    std::locale::global(saved);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(a.angle, 0.5f);
    EXPECT_FLOAT_EQ(a.power, 1.75f);
    if (!cSwitched)
        GTEST_LOG_(INFO) << "no comma C locale installed; checked with a comma C++ locale";
}

TEST(Skills, AttackComboAndItsWindow) {
    Caster c;
    Skill& atk = c.u->skills.attack;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::attack, SpellType::click), atk);
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        c.u->Spelld(atk);
        // Read before time moves, since the state switches within Spelld and may have changed half
        // a second later.
        played.push_back(c.State());
        c.f.Step(0.5f);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"attack", "attack1", "attack2", "attack"}));
    // Three attacks form the cycle, so the fourth started over at index 0 and left index 1 as the
    // next. The gaps of 0.5 s stayed within the window.
    EXPECT_EQ(atk.nowNextIndex, 1);
    c.f.Step(1.6f);  // longer than nextTime (1.5): the combo starts over
    EXPECT_EQ(atk.nowNextIndex, 0);
    c.u->Spelld(atk);
    EXPECT_EQ(c.State(), "attack");
}

TEST(Skills, CooldownIsUsableAtTheFirstTickAtZero) {
    Caster c;
    Skill& sk = c.u->skills.skill;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::click, 3), sk);
    // Called without a Spelld before it: Cold alone sets the time and disables the skill.
    c.u->Cold(sk, 0);
    EXPECT_FLOAT_EQ(sk.nowCoolTime, 3);
    EXPECT_TRUE(sk.disAble);
    float previous = sk.nowCoolTime;
    float elapsed = 0;
    // The limit of 5 s makes a cooldown that never ends fail the checks below instead of hanging
    // the run.
    while (sk.disAble && elapsed < 5) {
        // Keeps the value from before the frame. When the loop ends it must still be above 0,
        // which shows that no extra tick passed between reaching 0 and becoming usable.
        previous = sk.nowCoolTime;
        c.f.Frames(1);
        elapsed += 1.0f / 60.0f;
        if (sk.nowCoolTime > 0) {
            EXPECT_TRUE(sk.disAble) << "usable while cooling at " << sk.nowCoolTime;
        }
    }
    EXPECT_FALSE(sk.disAble);
    EXPECT_EQ(sk.nowCoolTime, 0.0f);
    EXPECT_GT(previous, 0.0f);  // enabled by the very tick that reached 0
    EXPECT_NEAR(elapsed, 3.0f, 0.15f);

    // Extra cooldown from the caller adds up.
    c.u->Cold(sk, 0.5f);
    EXPECT_FLOAT_EQ(sk.nowCoolTime, 3.5f);
}

TEST(Skills, InterruptCutsTheRemainingCooldownToATenth) {
    Caster c;
    Skill& ult = c.u->skills.ultimate;
    Skill& sk = c.u->skills.skill;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::ultimate, SpellType::click, 8), ult);
    UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::click, 2), sk);
    c.u->Spelld(ult);
    c.u->Cold(ult, 0);  // the AI ends a cast right after starting it
    ASSERT_TRUE(c.u->isSkilling);
    ASSERT_EQ(c.u->runningSkill, &ult);
    // Starting a second skill interrupts the first, which still has its full 8 s to cool and drops
    // to 0.8. No time passes before the check, so a tick cannot account for the change.
    c.u->Spelld(sk);
    EXPECT_NEAR(ult.nowCoolTime, 0.8f, 1e-5f);
    EXPECT_EQ(c.u->runningSkill, &sk);
    EXPECT_EQ(c.State(), "skill");

    // Ending gaits never interrupts: Cold's "run" off leaves the skill running.
    c.u->PlayAnime("run", true, false);
    EXPECT_EQ(c.u->runningSkill, &sk);
}

TEST(Skills, TouchEventFields) {
    Caster c;
    Skill& atk = c.u->skills.attack;
    Skill& ult = c.u->skills.ultimate;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::attack, SpellType::click), atk);
    UnitBace::SetSkillPara(MakeSkill(SkillAni::ultimate, SpellType::click, 0, 7), ult);
    struct Seen {
        Skill* skill = nullptr;
        game::SkillPara para;
        UnitBace* target = nullptr;
        int calls = 0;
    } seen;
    // Stands in for the skill's effect and records the call. The para is copied, because the
    // reference it arrives by need not outlive the call.
    ult.skill = [&](UnitBace*, UnitBace* target, Skill& s, const game::SkillPara& p) {
        seen.skill = &s;
        seen.para = p;
        seen.target = target;
        ++seen.calls;
    };
    c.u->target = c.foe;
    c.u->mp = 100;
    c.u->Spelld(atk);
    // The attack is running, but the text names the ultimate slot: effect and cost come from that
    // slot, while the skill that ends is the running attack. "left" selects the position the
    // effect starts from.
    c.u->Touch("left,30,1.5,,ultimate");
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.skill, &ult);
    EXPECT_EQ(seen.target, c.foe);
    EXPECT_EQ(seen.para.bulletPos, c.u->bulletPosLeft.Get());
    EXPECT_FLOAT_EQ(seen.para.angle, 30);
    EXPECT_FLOAT_EQ(seen.para.power, 1.5f);
    EXPECT_EQ(c.u->mp, 100 - 10);  // 1.5 x 7 = 10.5, truncated
    EXPECT_FALSE(c.u->isSkilling);
    EXPECT_FLOAT_EQ(c.u->LastSkillTimer(), 3);

    // A continue flag keeps the skill running, and so does the running slot's loop bool.
    c.u->Spelld(atk);
    c.u->Touch("right,,,more");
    EXPECT_TRUE(c.u->isSkilling);
    // The bool is named after the running skill's slot plus "Loop". While it is on, a plain touch
    // keeps the skill running; once it is off, the same touch ends it.
    c.u->anim->SetBool("attackLoop", true);
    c.u->Touch("middle");
    EXPECT_TRUE(c.u->isSkilling);
    c.u->anim->SetBool("attackLoop", false);
    c.u->Touch("middle");
    EXPECT_FALSE(c.u->isSkilling);

    // A touch ends the skill but leaves it the running skill; a new animation clears it,
    // and without a running skill events do nothing.
    EXPECT_EQ(c.u->runningSkill, &atk);
    c.u->PlayAnime("idle", false, false);
    EXPECT_EQ(c.u->runningSkill, nullptr);
    const int mpBefore = c.u->mp;
    c.u->Touch("left,0,1,,ultimate");
    c.u->Spell("left");
    // With no running skill even a text that names a slot is ignored: no effect call, and no mana
    // spent on the ultimate.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(c.u->mp, mpBefore);
}

TEST(Skills, UseTimesAndMana) {
    Caster c;
    Skill& item = c.u->skills.item;
    Skill s = MakeSkill(SkillAni::item, SpellType::click, 0, 20);
    s.useTimes = 2;
    UnitBace::SetSkillPara(s, item);
    EXPECT_EQ(item.nowUseTimes, 2);
    // Touches are sent by hand here; leaving the state keeps the clip's own from firing.
    auto touchByHand = [&] {
        c.u->Spelld(item);
        c.u->Touch("middle");
        c.u->PlayAnime("idle", false, false);
    };
    c.u->mp = 30;
    touchByHand();
    // One touch costs one use and 20 mana, from 30 to 10. The skill is disabled in the same call,
    // without waiting for a tick.
    EXPECT_EQ(item.nowUseTimes, 1);
    EXPECT_EQ(c.u->mp, 10);
    EXPECT_TRUE(item.disAble);  // 10 mana left, 20 needed
    c.u->mp = 100;
    // Raising mp by hand enables nothing by itself. The periodic check has to run once before the
    // skill becomes usable again.
    c.f.Step(0.15f);
    EXPECT_FALSE(item.disAble);
    touchByHand();
    EXPECT_EQ(item.nowUseTimes, 0);
    c.f.Step(0.5f);
    EXPECT_TRUE(item.disAble);  // no uses left
    // Spelld and Touch do not ask whether the skill is disabled, so callers have to look at
    // disAble first. The uses stop at 0 instead of going negative, but 20 mana goes again: 100,
    // 80, 60.
    touchByHand();
    EXPECT_EQ(item.nowUseTimes, 0);
    EXPECT_EQ(c.u->mp, 60);  // mana is still spent; it may go below zero too
}

TEST(Skills, TimerCountsEverythingButPassivesAndEmptySlots) {
    Caster c;
    Skill& passive = c.u->skills.passive;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::passive, SpellType::no, 5), passive);
    // Set by hand after SetSkillPara, which leaves a record with no remaining cooldown.
    passive.nowCoolTime = 5;
    Skill& emptySlot = c.u->skills.skill;
    // A default record marks an empty slot. The 4 written to it must survive, which shows that the
    // timer skips the slot altogether.
    emptySlot = Skill{};
    emptySlot.nowCoolTime = 4;
    Skill added = MakeSkill(SkillAni::skill, SpellType::click, 2);
    c.u->ChangSkill(added, SkillAni::skill, true);
    // The added skill is the newest entry of the list, not the fixed slot, so this also shows that
    // listed skills cool down.
    Skill& alt = c.u->skills.skillList.back();
    alt.nowCoolTime = 2;
    c.f.Step(1.0f);
    EXPECT_FLOAT_EQ(passive.nowCoolTime, 5);
    EXPECT_FLOAT_EQ(emptySlot.nowCoolTime, 4);
    EXPECT_NEAR(alt.nowCoolTime, 1.0f, 0.11f);
}

TEST(Skills, ChargeFadesOnlyOutOfFight) {
    Caster c;
    Skill& sk = c.u->skills.skill;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::keep), sk);
    sk.nowChargePara = 3;
    // High enough to stay above 0 for the 2 s below, so the unit counts as fighting throughout.
    c.u->fightTimer = 100;
    c.f.Step(2.0f);
    EXPECT_FLOAT_EQ(sk.nowChargePara, 3);
    c.u->fightTimer = 0;
    // The charge falls by 0.5 per second: 3 drops to 1.5 here. The remaining 1.5 takes 3 s, so the
    // next step goes past that and the value must stop at 0.
    c.f.Step(3.0f);
    EXPECT_NEAR(sk.nowChargePara, 1.5f, 0.06f);
    c.f.Step(3.2f);
    EXPECT_FLOAT_EQ(sk.nowChargePara, 0);
}

TEST(Skills, KeepSkillHoldsItsEffectAndFreezesItsPose) {
    Caster c;
    Skill& ult = c.u->skills.ultimate;
    Skill s = MakeSkill(SkillAni::ultimate, SpellType::keep, 1);
    s.keepTime = 0.5f;
    s.keepEffect = platform::Assets::Get().Load("NpcShadow");
    UnitBace::SetSkillPara(s, ult);
    // The hold is noted twice, on the skill and on the unit, and both are set before Spelld so
    // that the cast starts as a held one.
    ult.isKeeping = true;
    c.u->isKeepingSkill = true;
    c.u->Spelld(ult);
    EXPECT_TRUE(c.u->anim->GetBool("ultimateKeep"));
    // This is the moment the hold becomes visible: the slot's animation speed drops to 0, which
    // freezes the pose, and the effect is attached to the right hand position.
    c.u->Spell("right");
    EXPECT_FLOAT_EQ(c.u->anim->GetFloat("ultimateSpeed"), 0);
    // The node is remembered here because KeepEffect returns null after the release, and its way
    // back to the pool is checked later.
    platform::Node* held = c.u->KeepEffect();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->parent(), c.u->bulletPosRight.Get());

    // Held for longer than keepTime: accumulates up to it; the walk layer is blended in.
    c.f.Step(1.0f);
    EXPECT_FLOAT_EQ(ult.nowKeepTime, 0.5f);
    const int layer = c.u->anim->GetLayerIndex("Run Layer");
    ASSERT_GE(layer, 0);
    EXPECT_FLOAT_EQ(c.u->anim->GetLayerWeight(layer), 1);

    // Cold has to undo the whole hold. A speed left at 0 would freeze the next cast from this
    // slot, and an effect left attached would follow the unit.
    c.u->Cold(ult, 0);
    EXPECT_FALSE(c.u->anim->GetBool("ultimateKeep"));
    EXPECT_FLOAT_EQ(c.u->anim->GetFloat("ultimateSpeed"), 1);
    EXPECT_EQ(c.u->KeepEffect(), nullptr);
    EXPECT_TRUE(held->IsChildOf(game::PoolManager::Instance().poolObj.Get()));
    // The walk layer is not dropped by Cold itself: its weight goes down while time passes.
    c.f.Step(0.2f);
    EXPECT_FLOAT_EQ(c.u->anim->GetLayerWeight(layer), 0);
}

TEST(Skills, LoopSkillRunsUntilCold) {
    Caster c;
    Skill& sk = c.u->skills.skill;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::loop, 1), sk);
    c.u->Spelld(sk);
    EXPECT_TRUE(c.u->anim->GetBool("skillLoop"));
    // A plain touch would end a click skill. Here the loop bool set by Spelld keeps it running, so
    // Cold is what ends it.
    c.u->Touch("middle");
    EXPECT_TRUE(c.u->isSkilling);
    c.u->Cold(sk, 0);
    EXPECT_FALSE(c.u->anim->GetBool("skillLoop"));
    EXPECT_FALSE(c.u->isSkilling);
}

TEST(Skills, AnimationEventsDriveTheCast) {
    Caster c;
    Skill& atk = c.u->skills.attack;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::attack, SpellType::click), atk);
    int touches = 0;
    atk.skill = [&](UnitBace* my, UnitBace*, Skill&, const game::SkillPara&) {
        EXPECT_EQ(my, c.u);
        ++touches;
    };
    c.u->Spelld(atk);
    // Starting the cooldown at once must not end the cast, or the clip's event would arrive
    // without a running skill and do nothing.
    c.u->Cold(atk, 0);
    EXPECT_TRUE(c.u->isSkilling);
    c.f.Step(1.2f);
    EXPECT_EQ(touches, 1);  // the clip's single Touch, which ends the skill
    EXPECT_FALSE(c.u->isSkilling);
}

TEST(Skills, LookAtPosTurnsInFiveDegreeSteps) {
    struct Case {
        platform::Vec3 aim;
        float expectedYaw;  // degrees, -180..180
        float tolerance;
    };
    // The first aim is 2 degrees off the current heading, less than one step, so the unit does not
    // turn. An aim at 90 degrees needs 18 steps and one at 45 needs 9. The margin of 3 allows the
    // turn to stop within a step of the aim.
    const Case cases[] = {
        {{std::sin(2 * platform::kDeg2Rad) * 10, 0, std::cos(2 * platform::kDeg2Rad) * 10},
         0,
         0.01f},
        {{10, 0, 0}, 90, 3},
        {{-10, 0, 0}, -90, 3},
        {{0, 0, -10}, 180, 0.01f},  // behind: 36 steps of 5 degrees
        {{10, 0, 10}, 45, 3},
    };
    for (const auto& k : cases) {
        UnitFixture f;
        UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
        u->LookAtPos(k.aim);
        // Long enough for the largest turn, the 36 steps to face backwards, so isRotate must be
        // off for each row.
        f.Step(1.0f);
        EXPECT_FALSE(u->isRotate);
        const float yaw = platform::WrapAngle(u->transform().eulerAngles().y);
        // Wrapped a second time so that -180 and 180 count as the same heading: their raw
        // difference of 360 becomes 0.
        const float diff = std::fabs(platform::WrapAngle(yaw - k.expectedYaw));
        EXPECT_LE(diff, k.tolerance) << "aim " << k.aim.x << "," << k.aim.z << " yaw " << yaw;
        // The yaw must be a multiple of 5 even where the aim is only met roughly, which rules out
        // a final snap to the exact angle.
        const float steps = std::fabs(yaw) / 5;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "whole 5-degree steps";
    }
}

TEST(Skills, ChangSkillKeepsTheRecordAndRunsHooksInOrder) {
    Caster c;
    std::vector<std::string> order;
    Skill& slot = c.u->skills.skill;
    // Other code holds pointers to records, as runningSkill does, so a change of skill has to
    // rewrite the record in place.
    Skill* before = &slot;
    UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::click, 1), slot);
    slot.desIt = [&](UnitBace*, Skill&) { order.push_back("old desIt"); };
    Skill incoming = MakeSkill(SkillAni::ultimate, SpellType::keep, 9, 4);
    incoming.skillName = SkillName::ダークフレーム;
    incoming.useTimes = 3;
    incoming.nowCoolTime = 7;
    incoming.inIt = [&](UnitBace* my, Skill& s) {
        order.push_back("new inIt");
        EXPECT_EQ(my, c.u);
        // The hook gets the caller's own record, not the slot, so its address must not be kept as
        // if it were the unit's.
        EXPECT_EQ(&s, &incoming);
    };
    slot.disAble = true;
    c.u->ChangSkill(incoming, SkillAni::skill, false);
    EXPECT_EQ(&c.u->skills.skill, before);
    EXPECT_EQ(order, (std::vector<std::string>{"old desIt", "new inIt"}));
    EXPECT_EQ(slot.skillName, SkillName::ダークフレーム);
    // The slot decides where the skill sits: the incoming record says ultimate, but it was put
    // into skill.
    EXPECT_EQ(slot.skillAni, SkillAni::skill);
    EXPECT_EQ(slot.spell, SpellType::keep);
    EXPECT_FLOAT_EQ(slot.coolTime, 9);
    // Run-time values are started afresh and not copied: the incoming 7 is dropped, and the uses
    // are filled from useTimes.
    EXPECT_FLOAT_EQ(slot.nowCoolTime, 0);
    EXPECT_EQ(slot.nowUseTimes, 3);
    EXPECT_TRUE(slot.disAble) << "SetSkillPara leaves disAble alone";

    // Added to a list: a new record whose slot is the list's, existing records stay put.
    c.u->ChangSkill(incoming, SkillAni::item, true);
    c.u->ChangSkill(incoming, SkillAni::item, true);
    ASSERT_EQ(c.u->skills.itemList.size(), 2u);
    // The 40 additions below would make a container with one growing block move its records. The
    // first one has to keep its address, since a running skill may point into the list.
    Skill* first = &c.u->skills.itemList.front();
    for (int i = 0; i < 40; ++i) c.u->ChangSkill(incoming, SkillAni::item, true);
    EXPECT_EQ(first, &c.u->skills.itemList.front());
    EXPECT_EQ(first->skillAni, SkillAni::item);
}

TEST(Skills, PlayAnimeEndsTheRunningSkillUnlessItIsHeldAndMayMove) {
    struct Case {
        const char* what;
        bool held;
        bool canMove;
        const char* anim;
        bool isBool;
        bool on;
        bool ends;
    };
    // A held skill that may move survives each kind of animation shown. Otherwise switching a bool
    // on ends the skill, and switching one off does not, so the end of a walk cannot cancel a
    // cast.
    const Case cases[] = {
        {"held and movable, walking on", true, true, "run", true, true, false},
        {"held and movable, another state", true, true, "attack", false, false, false},
        {"held but rooted, walking on", true, false, "run", true, true, true},
        {"movable but not held, walking on", false, true, "run", true, true, true},
        {"not held, a bool switched on", false, false, "skillKeep", true, true, true},
        {"not held, walking stopped", false, false, "run", true, false, false},
        {"not held, a bool switched off", false, false, "skillKeep", true, false, false},
    };
    for (const Case& k : cases) {
        Caster c;
        Skill& sk = c.u->skills.skill;
        Skill s = MakeSkill(SkillAni::skill, SpellType::keep, 4);
        s.canMove = k.canMove;
        UnitBace::SetSkillPara(s, sk);
        sk.isKeeping = k.held;
        c.u->Spelld(sk);
        // Set after Spelld and before PlayAnime to give the interrupt something to cut: 4 becomes
        // 0.4 if the skill is ended and stays 4 if not.
        sk.nowCoolTime = 4;
        ASSERT_EQ(c.u->runningSkill, &sk) << k.what;
        c.u->PlayAnime(k.anim, k.isBool, k.on);
        if (k.ends) {
            EXPECT_EQ(c.u->runningSkill, nullptr) << k.what;
            EXPECT_FALSE(c.u->isSkilling) << k.what;
            EXPECT_NEAR(sk.nowCoolTime, 0.4f, 1e-6f) << k.what;
        } else {
            EXPECT_EQ(c.u->runningSkill, &sk) << k.what;
            EXPECT_TRUE(c.u->isSkilling) << k.what;
            EXPECT_FLOAT_EQ(sk.nowCoolTime, 4) << k.what;
        }
    }
}

TEST(Skills, PlayAnimeReTriggersAStateAlreadyPlayingAndPlaysAnyOtherAtOnce) {
    Caster c;
    platform::Animator& a = *c.u->anim;
    c.u->PlayAnime("skill", false, false);
    EXPECT_EQ(c.State(), "skill");  // switched at once
    EXPECT_FALSE(a.IsTriggerSet("skill"));
    c.f.Step(0.3f);
    const float partWay = a.GetNormalizedTime();
    // The clip must be clearly under way, or a restart could not be told from plain playing on.
    ASSERT_GT(partWay, 0.05f);
    ASSERT_EQ(c.State(), "skill");

    // Playing it again does not restart it by hand: the trigger restarts it through the
    // controller on the next update.
    c.u->PlayAnime("skill", false, false);
    EXPECT_TRUE(a.IsTriggerSet("skill"));
    EXPECT_FLOAT_EQ(a.GetNormalizedTime(), partWay);
    c.f.Frames(1);
    EXPECT_FALSE(a.IsTriggerSet("skill"));
    EXPECT_EQ(c.State(), "skill");
    // One frame after the trigger the time is lower than before, which only a restart can cause,
    // as the state name is the same.
    EXPECT_LT(a.GetNormalizedTime(), partWay);
}

TEST(Skills, CheckSkillUsebleRunningAndHeldRules) {
    struct Case {
        const char* what;
        bool disabledBefore;
        bool running;     // the unit's running skill, and isSkilling
        bool ended;       // running skill whose last touch cleared isSkilling
        bool held;        // this skill is held
        bool otherHeld;   // the unit's isKeepingSkill without this skill being held
        bool affordable;  // mana for its cost
        bool disabledAfter;
    };
    // A skill that is running, or found while another is held, is disabled. Holding this very
    // skill is the exception: it stays usable while its cost can be paid, so the player can go on
    // with it.
    const Case cases[] = {
        {"ready, nothing held", false, false, false, false, false, true, false},
        {"ready, another skill held", false, false, false, false, true, true, true},
        {"running, not held", false, true, false, false, false, true, true},
        {"running and held", false, true, false, true, false, true, false},
        {"running and held, mana gone", false, true, false, true, false, false, true},
        {"disabled while it runs, though affordable", true, true, false, false, false, true, true},
        {"disabled, its last touch ended it", true, false, true, false, false, true, false},
        {"disabled, another skill held", true, false, false, false, true, true, true},
        {"disabled, not affordable", true, false, false, false, false, false, true},
    };
    for (const Case& k : cases) {
        Caster c;
        Skill& sk = c.u->skills.skill;
        UnitBace::SetSkillPara(MakeSkill(SkillAni::skill, SpellType::keep, 0, 20), sk);
        c.u->mp = k.affordable ? 20 : 19;  // exactly the cost is enough
        sk.disAble = k.disabledBefore;
        sk.isKeeping = k.held;
        // The unit's flag says that something is held, and the skill's own flag says whether it is
        // this one. Only the unit's flag is set in the rows where another skill is held.
        c.u->isKeepingSkill = k.held || k.otherHeld;
        // The ended rows copy what a last touch leaves behind: the skill is still the runningSkill
        // but isSkilling is off, and it counts as free again.
        c.u->runningSkill = (k.running || k.ended) ? &sk : nullptr;
        c.u->isSkilling = k.running;
        // Called directly and without a step, so the unit's own periodic check cannot change the
        // outcome.
        c.u->CheckSkillUseble(sk);
        EXPECT_EQ(sk.disAble, k.disabledAfter) << k.what;
    }
}

TEST(Skills, ChangSkillInstallsItsClipOnlyWhereTheUnitAllowsAndTheClipIsNew) {
    struct Case {
        const char* what;
        bool canChangeAnim;
        const char* clip;  // nullptr: the skill brings none
        bool sameAsTable;  // the unit's own table already maps the slot to that clip
        bool installed;
    };
    const Case cases[] = {
        {"a unit that keeps its clips", false, "unit/item", false, false},
        {"a skill without a clip", true, nullptr, false, false},
        {"the clip the unit already plays", true, "unit/item", true, false},
        {"a new clip", true, "unit/item", false, true},
    };
    for (const Case& k : cases) {
        Caster c;
        platform::Animator& a = *c.u->anim;
        const platform::AnimatorController* ctrl = a.runtimeController();
        ASSERT_NE(ctrl, nullptr);
        c.u->canChangeAnim = k.canChangeAnim;
        Skill incoming = MakeSkill(SkillAni::skill, SpellType::click);
        incoming.overrClip = k.clip ? ctrl->FindClip(k.clip) : nullptr;
        if (k.clip) {
            // A misspelt clip name would give null and turn the row into the one without a clip,
            // which expects the opposite.
            ASSERT_NE(incoming.overrClip, nullptr) << k.clip;
        }
        if (k.sameAsTable) {
            auto own = std::make_shared<platform::AnimatorOverrideController>(ctrl);
            own->Set("skill", incoming.overrClip);
            // The unit's own table already gives this clip for the slot, so there is nothing to
            // install and no second table may appear.
            c.u->aniOverr = own;
        }
        c.u->ChangSkill(incoming, SkillAni::skill, false);
        // This table exists only after an install, so its presence is the sign that one took
        // place.
        EXPECT_EQ(c.u->aniOverrBeforeChang != nullptr, k.installed) << k.what;
        c.u->PlayAnime("skill", false, false);
        if (k.installed) {
            EXPECT_EQ(a.CurrentClipName(), "unit/item") << k.what;
            EXPECT_EQ(a.overrides(), c.u->aniOverrBeforeChang) << k.what;
        } else if (!k.sameAsTable) {
            EXPECT_EQ(a.CurrentClipName(), "unit/skill") << k.what;
        }
    }

    // A second install reuses the table, so the first replacement stays.
    Caster c;
    platform::Animator& a = *c.u->anim;
    const platform::AnimatorController* ctrl = a.runtimeController();
    c.u->canChangeAnim = true;
    Skill forSkill = MakeSkill(SkillAni::skill, SpellType::click);
    forSkill.overrClip = ctrl->FindClip("unit/item");
    Skill forUltimate = MakeSkill(SkillAni::ultimate, SpellType::click);
    forUltimate.overrClip = ctrl->FindClip("unit/attack2");
    c.u->ChangSkill(forSkill, SkillAni::skill, false);
    // A shared pointer kept for comparison. It also keeps the first table alive, so a new one
    // could not reuse its address and pass as the same.
    const auto table = c.u->aniOverrBeforeChang;
    // Added to the list this time instead of replacing the slot, and the clip is installed all the
    // same.
    c.u->ChangSkill(forUltimate, SkillAni::ultimate, true);
    EXPECT_EQ(c.u->aniOverrBeforeChang, table);
    c.u->PlayAnime("ultimate", false, false);
    EXPECT_EQ(a.CurrentClipName(), "unit/attack2");
    // Played last to show that the second install left the first replacement in the table.
    c.u->PlayAnime("skill", false, false);
    EXPECT_EQ(a.CurrentClipName(), "unit/item");
}
