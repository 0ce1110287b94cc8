/*
 * Exercises the flight of projectiles: their step length, range, hits, bursts, homing, obstacles,
 * effects and return to the pool. A test describes a shot in a plain struct with defaults, changes
 * the settings it cares about and fires it from a pooled template. Flight is then driven either by
 * the fixture's clock or, after the scheduled calls are cancelled, by single manual steps. A shot
 * is marked dead as soon as it ends, while its object is switched off and pooled a little later.
 * Damage is read as the HP a unit has lost.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/support/CombatFixture.h"

using combat_test::CombatFixture;
using game::BulletBase;
using game::BulletType;
using game::DamageType;
using game::UnitBace;

namespace {

// The defaults describe a single-hit skill shot for 30 without target, group or effects. A
// distance of 0 does not end the shot at launch: the volley and obstacle tests fly several units
// with it.
struct Shot {
    BulletType type = BulletType::solo;
    float attack = 30;
    float speed = 20;
    float destroyDis = 0;
    DamageType damageType = DamageType::skill;
    UnitBace* target = nullptr;
    float attenuation = 0;
    std::shared_ptr<game::GroupDamageList> group;
    const platform::GameObject* burst = nullptr;
    const platform::GameObject* start = nullptr;
    const platform::GameObject* hit = nullptr;
    game::BulletEvent onHit;
    game::BulletDone onEnd;
};

// Init comes after the pooled object is placed and turned, and passes the shot on with fixed
// values for the settings that the struct does not offer.
BulletBase* Fire(UnitBace* owner, platform::Vec3 from, platform::Vec3 dir, const Shot& s) {
    auto* b = CombatFixture::TakeC<BulletBase>("ProbeBullet", from, dir);
    b->Init(owner, s.type, 1, s.attack, s.speed, s.destroyDis, false, 0, s.damageType, s.target,
            s.attenuation, 0, s.group, nullptr, s.start, s.burst, s.hit, s.onHit, s.onEnd);
    return b;
}

// Measured from full HP, so hits on the same unit add up over several shots.
int Lost(UnitBace* u) { return u->hpMax - u->hp; }

}  // namespace

// One step covers speed times 0.03: 10 * 0.03 = 0.3 for a friend's shot, and half of that, 0.15,
// for a monster's.
TEST(BulletBase, StepsAreFixedAndMonstersShotsFlyAtHalfSpeed) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({20, 0, 0}, c.f.Enemies());
    Shot s;
    s.speed = 10;
    for (auto [owner, step] : {std::pair{hero, 0.3f}, std::pair{orc, 0.15f}}) {
        BulletBase* b = Fire(owner, {-20, 1, 0}, {0, 0, 1}, s);
        // The scheduled calls are cancelled so that the one BulletRun below is the only movement.
        b->CancelInvoke();
        const float z = b->transform().position().z;
        b->BulletRun();
        EXPECT_NEAR(b->transform().position().z - z, step, 1e-5f);
        EXPECT_NEAR(b->dis, step, 1e-6f);
    }
}

// At 0.3 a step, 16 steps make 4.8, still short of 5; the 17th makes 5.1 and ends the shot.
TEST(BulletBase, EndsOnTheStepThatReachesItsDistance) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    Shot s;
    s.speed = 10;
    s.destroyDis = 5;
    int ends = 0;
    s.onEnd = [&](BulletBase*) { ++ends; };
    BulletBase* b = Fire(hero, {-20, 1, 0}, {0, 0, 1}, s);
    b->CancelInvoke();
    for (int i = 0; i < 16; ++i) b->BulletRun();
    EXPECT_FALSE(b->beDeadNow());
    b->BulletRun();
    EXPECT_TRUE(b->beDeadNow());
    EXPECT_EQ(ends, 1);
    b->DestroyByPool(nullptr);  // a second end request is ignored
    EXPECT_EQ(ends, 1);
    // The shot counts as dead at once, but its object stays active until some time has been
    // stepped. The single pool entry shows that the second end request did not push it twice.
    c.Step(0.15f);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(game::PoolManager::Instance().poolDataDic["ProbeBullet"].size(), 1u);
}

// A line shot is not used up by a hit, so the three units each lose 30 and the hit callback runs
// three times.
TEST(BulletBase, ALineShotHitsEveryEnemyOnItsWayOnceAndFliesOn) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* orcs[] = {c.Unit({0, 0, 2}, c.f.Enemies()), c.Unit({0, 0, 4}, c.f.Enemies()),
                        c.Unit({0, 0, 6}, c.f.Enemies())};
    Shot s;
    s.type = BulletType::line;
    s.destroyDis = 10;
    int hooks = 0;
    s.onHit = [&](UnitBace*, BulletBase*) { ++hooks; };
    BulletBase* b = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    // The shot is registered with its side while it flies and must be gone from the list once it
    // has ended.
    EXPECT_EQ(c.f.gm->friendsBulletsList.size(), 1u);
    c.Step(1);
    for (UnitBace* o : orcs) EXPECT_EQ(Lost(o), 30);
    EXPECT_EQ(hooks, 3);
    EXPECT_TRUE(b->beDeadNow());  // by its distance, not by the enemies
    // At speed 20 one step is 0.6, so the shot may end that far past its distance.
    EXPECT_NEAR(b->dis, 10, 0.6f);
    EXPECT_TRUE(c.f.gm->friendsBulletsList.empty());
}

// Both shots share one group list, which remembers the units already hit. The first takes 20. The
// second takes 20 * 0.5 = 10, for 30 in total, or nothing when the attenuation is 0.
TEST(BulletBase, AVolleyHitsAUnitFullyOnceThenByItsAttenuation) {
    for (float attenuation : {0.5f, 0.0f}) {
        CombatFixture c;
        UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
        UnitBace* orc = c.Unit({0, 0, 4}, c.f.Enemies());
        Shot s;
        s.attack = 20;
        s.attenuation = attenuation;
        s.group = std::make_shared<game::GroupDamageList>();
        int hooks = 0;
        s.onHit = [&](UnitBace*, BulletBase*) { ++hooks; };
        Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
        c.Step(0.5f);
        EXPECT_EQ(Lost(orc), 20);
        Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
        c.Step(0.5f);
        EXPECT_EQ(Lost(orc), attenuation > 0 ? 30 : 20) << attenuation;
        // The weakened second hit does not run the hit callback, and the group still holds one
        // entry for the unit.
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(s.group->size(), 1u);
    }
}

// The struck unit loses 25 and not 50, so contact only sets off the burst and the burst deals the
// damage. The unit 1.5 to the side is inside the burst; the one 8 further on is not.
TEST(BulletBase, AnAreaShotHitsNobodyDirectlyAndItsBurstHitsEveryoneAroundOnce) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* struck = c.Unit({0, 0, 4}, c.f.Enemies());
    UnitBace* beside = c.Unit({1.5f, 0, 4}, c.f.Enemies());
    UnitBace* far = c.Unit({0, 0, 12}, c.f.Enemies());
    Shot s;
    s.type = BulletType::aoe;
    s.attack = 25;
    s.burst = &CombatFixture::Template("ProbeBurst");
    BulletBase* b = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    c.Step(1);
    EXPECT_TRUE(b->beDeadNow());
    EXPECT_EQ(Lost(struck), 25);
    EXPECT_EQ(Lost(beside), 25);
    EXPECT_EQ(Lost(far), 0);

    // Without an end effect an area shot deals nothing at all.
    s.burst = nullptr;
    // The new target stands behind the hero, out of the way of the units hit before.
    UnitBace* other = c.Unit({0, 0, -4}, c.f.Enemies());
    Fire(hero, {0, 1, 0}, {0, 0, -1}, s);
    c.Step(1);
    EXPECT_EQ(Lost(other), 0);
}

// The target is about 8.5 away at an angle, so a travelled distance under 12 shows the shot
// curving towards it and not circling up to its limit of 30.
TEST(BulletBase, AHomingShotFollowsItsTarget) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({6, 0, 6}, c.f.Enemies());
    Shot s;
    s.target = orc;
    s.destroyDis = 30;
    BulletBase* b = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);  // launched straight ahead, not at it
    c.Step(1);
    EXPECT_TRUE(b->beDeadNow());
    EXPECT_EQ(Lost(orc), 30);
    EXPECT_LT(b->dis, 12);

    // A target that falls while the shot flies is no longer followed into the pool.
    UnitBace* gone = c.Unit({-6, 0, 6}, c.f.Enemies());
    s.target = gone;
    BulletBase* lost = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    c.Step(0.1f);
    // Leaving the field and going to the pool are done by hand here. The pooled object still
    // exists, so the shot has to notice that its target has left; it then keeps its heading.
    gone->DeathExit();
    game::PoolManager::Instance().PushObj(&gone->transform());
    const platform::Vec3 heading = lost->transform().forward();
    c.Step(0.2f);
    EXPECT_NEAR(platform::Vec3::Distance(lost->transform().forward(), heading), 0, 1e-4f);
    EXPECT_GT(lost->transform().position().y, -0.5f);  // not diving after it
}

// The wall stands at 3 with its near face at 2.7, and the tolerance of 0.6 is one step at speed
// 20. A shot that starts inside the wall ignores it there, otherwise a unit standing close to an
// obstacle could not fire past it.
TEST(BulletBase, ObstaclesStopShotsExceptRightAtTheLaunchPoint) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({0, 0, 7}, c.f.Enemies());
    platform::GameObject* wall = c.f.world().Instantiate(CombatFixture::Template("ProbeWall"),
                                                         {0, 0, 3}, platform::Quat::Identity());
    Shot s;
    BulletBase* b = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    c.Step(0.5f);
    EXPECT_TRUE(b->beDeadNow());
    EXPECT_NEAR(b->dis, 2.7f, 0.6f);  // at the wall's face
    EXPECT_EQ(Lost(orc), 0);

    // Fired from inside the wall it gets out and reaches the enemy.
    BulletBase* inside = Fire(hero, {0, 1, 3}, {0, 0, 1}, s);
    c.Step(0.5f);
    EXPECT_TRUE(inside->beDeadNow());
    EXPECT_EQ(Lost(orc), 30);
    (void)wall;
}

TEST(BulletBase, AShotWhoseOwnerLeftTheFieldHitsWithoutCreditAndUnregisters) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    UnitBace* orc = c.Unit({0, 0, 6}, c.f.Enemies());
    Shot s;
    s.speed = 10;
    BulletBase* b = Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    // After 0.1 s at speed 10 the shot has covered about 1 of the 6 units, so the owner goes while
    // it is in flight.
    c.Step(0.1f);
    hero->DeathExit();
    game::PoolManager::Instance().PushObj(&hero->transform());
    c.Step(1);
    EXPECT_TRUE(b->beDeadNow());
    EXPECT_EQ(Lost(orc), 30);
    // With the owner gone the damage still lands, but the struck unit gets no attacker to turn on.
    EXPECT_FALSE(orc->target);
    EXPECT_TRUE(c.f.gm->friendsBulletsList.empty());
}

TEST(BulletBase, ShowsItsStartEffectAtLaunchAndAHitEffectAtEachStruckUnit) {
    CombatFixture c;
    UnitBace* hero = c.Unit({0, 0, 0}, c.f.Friends());
    c.Unit({0, 0, 3}, c.f.Enemies());
    c.Unit({0, 0, 5}, c.f.Enemies());
    Shot s;
    s.type = BulletType::line;
    s.destroyDis = 8;
    s.start = &CombatFixture::Template("i_Slash_red");
    s.hit = &CombatFixture::Template("h_Slash_red");
    Fire(hero, {0, 1, 0}, {0, 0, 1}, s);
    // Counts active objects by name within a range of z. Inactive ones are skipped because a
    // pooled effect keeps its name.
    auto count = [&](const char* name, float minZ, float maxZ) {
        int n = 0;
        for (platform::GameObject* o : c.f.world().objects())
            if (o->name() == name && o->activeInHierarchy()) {
                const float z = o->transform().position().z;
                if (z >= minZ && z <= maxZ) ++n;
            }
        return n;
    };
    EXPECT_EQ(count("i_Slash_red", -0.01f, 0.01f), 1);
    // At speed 20, 0.3 s covers about 6: past both units, at 3 and 5, but short of the distance of
    // 8.
    c.Step(0.3f);
    EXPECT_EQ(count("h_Slash_red", 2.4f, 5.0f), 2);  // on the near side of each body
}
