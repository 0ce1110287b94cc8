// The twenty-five standard monsters: their attack records and the four attack patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/PlayerManager.h"
#include "game/support/UnitFixture.h"
#include "game/units/BulletBase.h"
#include "game/units/SkillMoveBase.h"
#include "game/units/UnitBace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/SphereCollider.h"

using game::AiType;
using game::SkillName;
using game_test::UnitFixture;
using platform::Vec3;

namespace {

// The expected attack record of one monster. The name serves as the template to spawn, and is also
// compared with the unit's type name and its unitName.
struct Row {
    const char* name;
    SkillName skillName;
    AiType aiType;
    float spellDistance;
    float coolTime;
};

// The rows fall into four groups by behaviour: sixteen that slash, six that send a flame behind a
// dash, OrcHead with its ball, and two that leap. The last nine share one skill name, so the name
// alone does not tell the patterns apart; the tests below pick representatives. A row added here
// is checked by both loops over the table.
const Row kTable[] = {
    {"BatThirstyBlock", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"DarkTreant", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"DeathKnightBlock", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"FatBatUndead", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"FatGhostSoul", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"FatSpiderPosion", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"GhostAcidClaw", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"GhostPhantomBlock", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"GolemRock", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"OneEyedBatDark", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"PlantOneHead", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"ScarecrowBlue", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"SkeletonAngry", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"SkeletonBigHead", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"SkeletonHead", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"TreasureChestMonster", SkillName::斬撃, AiType::chase, 1.5f, 0.5f},
    {"MummyHead", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"SkeletonFireKing", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"SkeletonIceWarrior", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"SkeletonLithingArcher", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"WerewolfHead", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"ZombieHead", SkillName::ダークフレーム, AiType::keepHome, 3, 1.2f},
    {"OrcHead", SkillName::ダークフレーム, AiType::pingPlr, 6, 0.8f},
    {"DragonHead", SkillName::ダークフレーム, AiType::chase, 1.5f, 0.8f},
    {"GhostHead", SkillName::ダークフレーム, AiType::chase, 1.5f, 0.8f},
};

// A target that records the damage it is asked to take, before any rule applies.
class RecordingUnit : public game::UnitBace {
public:
    // The base method is not called, so hit points never drop and the target survives any number
    // of hits. What arrives here is the raw amount the attacker asked for.
    void TakeDamage(float damage, game::UnitBace* attacker, game::DamageType type) override {
        calls.push_back({damage, attacker, type});
    }
    struct Call {
        float damage;
        game::UnitBace* attacker;
        game::DamageType type;
    };
    std::vector<Call> calls;
};

// Builds a target by hand instead of from a template. The collider gets its radius before the unit
// is initialised, and the unit joins its side last. The radius matters to the reach tests, since
// the surface is that much nearer than the position.
RecordingUnit* Dummy(UnitFixture& f, Vec3 pos, game::ColliderList* side, float radius = 0.5f) {
    platform::GameObject* o = f.world().CreateObject("Dummy");
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<platform::SphereCollider>();
    c->radius = radius;
    auto* u = o->AddComponent<RecordingUnit>();
    u->Init();
    u->SetGroup(side);
    return u;
}

// Calls the attack function directly, without waiting for cool-down, animation or AI. A failed
// assertion here only leaves this helper, so the calling test would still run on.
void Attack(game::UnitBace* m, game::UnitBace* target, float power = 1) {
    game::SkillPara para;
    para.power = power;
    para.bulletPos = m->bulletPosMiddle.Get();
    ASSERT_TRUE(m->skills.attack.skill);
    m->skills.attack.skill(m, target, m->skills.attack, para);
}

// Finds the first active flame, or null. Callers ask right after the attack without stepping the
// world, so they see the bullet as it was launched.
game::BulletBase* LiveFlame(UnitFixture& f) {
    for (platform::GameObject* o : f.world().objects())
        if (auto* b = o->GetComponent<game::BulletBase>();
            b && o->activeInHierarchy() && o->name() == "DarkFlame")
            return b;
    return nullptr;
}

}  // namespace

TEST(StandardMonsters, EveryKindBuildsItsOneAttackFromTheTable) {
    UnitFixture f;
    for (const Row& r : kTable) {
        game::UnitBace* m = f.Spawn(r.name, {0, 0, 0}, f.Enemies());
        ASSERT_NE(m, nullptr) << r.name;
        // A reference into the unit's own kit, so the record must be compared before the cool-down
        // is overwritten further down.
        const game::Skill& a = m->skills.attack;
        EXPECT_EQ(a.skillName, r.skillName) << r.name;
        EXPECT_EQ(a.aiType, r.aiType) << r.name;
        EXPECT_FLOAT_EQ(a.spellDistance, r.spellDistance) << r.name;
        EXPECT_FLOAT_EQ(a.coolTime, r.coolTime) << r.name;
        EXPECT_EQ(a.skillAni, game::SkillAni::attack);
        EXPECT_EQ(a.spell, game::SpellType::click);
        EXPECT_EQ(a.max, 5);
        EXPECT_EQ(a.cost, 0);
        EXPECT_FLOAT_EQ(a.keepTime, 0);
        EXPECT_EQ(a.useTimes, 0);
        EXPECT_EQ(a.skillType, game::SkillType::attackSolo);
        EXPECT_FLOAT_EQ(a.nextTime, 1.5f);
        EXPECT_TRUE(a.canMove);
        EXPECT_TRUE(static_cast<bool>(a.skill)) << r.name;
        EXPECT_EQ(m->skills.skill.skillName, SkillName::no) << r.name;

        // Filling a fresh kit touches only that kit.
        game::SkillUnit fresh;
        // Marks a slot that filling the kit must leave alone.
        fresh.item.skillName = SkillName::防御;
        // A sentinel in the unit's own slot: if InitSkill wrote to the member instead of its
        // argument, the 99 would fall back to the value in the table.
        m->skills.attack.coolTime = 99;
        m->InitSkill(fresh);
        EXPECT_EQ(fresh.attack.skillName, r.skillName);
        EXPECT_EQ(fresh.item.skillName, SkillName::防御);
        EXPECT_FLOAT_EQ(m->skills.attack.coolTime, 99);
        // The template's unit must be a kind of its own name, not a plain unit.
        EXPECT_STREQ(m->TypeName(), r.name);
    }
}

TEST(StandardMonsters, MeleeLandsWhenTheSurfaceIsExactlyInReach) {
    struct Case {
        float reach;
        bool hits;
    };
    // The centre is 1.5 away and the radius 0.5, leaving 1.0 to cover. Reach 1.0 must therefore
    // hit and 0.999 must miss, which pins the comparison as inclusive.
    for (const Case c : {Case{1.0f, true}, Case{0.999f, false}, Case{2.0f, true}}) {
        UnitFixture f;
        game::UnitBace* m = f.Spawn("SkeletonAngry", {0, 0, 0}, f.Enemies());
        RecordingUnit* t = Dummy(f, {0, 0, 1.5f}, f.Friends());  // surface 1.0 away
        m->attackDistance = c.reach;
        m->attack = 12;
        Attack(m, t);
        // Stops the test here on a wrong count, because the lines below index the first call.
        ASSERT_EQ(t->calls.size(), c.hits ? 1u : 0u) << c.reach;
        if (c.hits) {
            EXPECT_FLOAT_EQ(t->calls[0].damage, 12);
            EXPECT_EQ(t->calls[0].attacker, m);
            EXPECT_EQ(t->calls[0].type, game::DamageType::attack);
        }
    }
    // A swing without a target hits nobody, not even a unit standing in reach, and leaves
    // no hit effect behind.
    UnitFixture f;
    game::UnitBace* m = f.Spawn("GolemRock", {0, 0, 0}, f.Enemies());
    // Its surface is 0.5 away, well within the reach of 2, so only the null target can explain
    // that it is not hit.
    RecordingUnit* near = Dummy(f, {0, 0, 1.0f}, f.Friends());
    m->attackDistance = 2;
    Attack(m, nullptr);
    EXPECT_TRUE(near->calls.empty());
    EXPECT_EQ(f.world().Find("h_Hit_blue"), nullptr);
    Attack(m, near);  // the same swing at it does land
    EXPECT_EQ(near->calls.size(), 1u);
}

TEST(StandardMonsters, EnemyFlameFliesAtHalfSpeedBehindAFullSpeedDash) {
    // The side decides the flame's speed, 2.5 for an enemy and 5 for a friend, while the dash
    // stays at 5 for both. The target at 8 is beyond the flame's range of 3, and the world is not
    // stepped, so the values are those set at launch.
    for (bool enemy : {true, false}) {
        UnitFixture f;
        game::UnitBace* m = f.Spawn("MummyHead", {0, 0, 0}, enemy ? f.Enemies() : f.Friends());
        RecordingUnit* t = Dummy(f, {0, 0, 8}, enemy ? f.Friends() : f.Enemies());
        Attack(m, t);
        game::BulletBase* b = LiveFlame(f);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->speed, enemy ? 2.5f : 5.0f);
        EXPECT_FLOAT_EQ(b->destroyDis, 3);
        EXPECT_EQ(b->bulletType, game::BulletType::line);
        EXPECT_FLOAT_EQ(b->attack, static_cast<float>(m->attack));
        EXPECT_NEAR(b->transform().eulerAngles().x, 0, 1e-3f);  // level
        game::SkillMoveBase* dash = m->skillMov.Get();
        ASSERT_NE(dash, nullptr);
        EXPECT_TRUE(dash->start);
        EXPECT_FLOAT_EQ(dash->speed, 5);
        EXPECT_FLOAT_EQ(dash->stopDis, 3);
    }
}

// The attack of 77 is there to be ignored: power 2.5 must give 25, and power 0 must give 0, which
// rules out a constant term as well.
TEST(StandardMonsters, OrcBallCarriesTenTimesPowerWhateverItsStats) {
    for (float power : {1.0f, 2.5f, 0.0f}) {
        UnitFixture f;
        game::UnitBace* m = f.Spawn("OrcHead", {0, 0, 0}, f.Enemies());
        m->attack = 77;
        RecordingUnit* t = Dummy(f, {0, 0, 8}, f.Friends());
        Attack(m, t, power);
        game::BulletBase* b = LiveFlame(f);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->attack, 10 * power);
        EXPECT_EQ(b->bulletType, game::BulletType::aoe);
        EXPECT_FLOAT_EQ(b->destroyDis, 6);
    }
}

// The target is about 4.2 away, past the record's spellDistance of 1.5, so the leap itself applies
// no limit. Both coordinates are exact in binary, which allows comparing the positions without a
// tolerance. Without a target the monster stays where it is.
TEST(StandardMonsters, LeapLandsExactlyOnTheTarget) {
    UnitFixture f;
    game::UnitBace* m = f.Spawn("DragonHead", {0, 0, 0}, f.Enemies());
    RecordingUnit* t = Dummy(f, {2.25f, 0, -3.5f}, f.Friends());
    Attack(m, t);
    EXPECT_EQ(m->transform().position(), t->transform().position());
    EXPECT_TRUE(t->calls.empty());  // no damage of its own
    const Vec3 before = m->transform().position();
    Attack(m, nullptr);
    EXPECT_EQ(m->transform().position(), before);
}

// The party's skill table is keyed by unitName, so two kinds sharing one would overwrite
// each other's kit.
TEST(StandardMonsters, EveryKindCarriesItsOwnUnitName) {
    UnitFixture f;
    for (const Row& r : kTable) {
        game::UnitBace* m = f.Spawn(r.name, {0, 0, 0}, f.Enemies());
        ASSERT_NE(m, nullptr) << r.name;
        // The names in the table are all different, so a match on every row also proves that no
        // two kinds share a unitName.
        EXPECT_STREQ(game::NameOf(m->unitName), r.name);
    }
}
