// The five scripted monsters, driven through their animation-event methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/roster/BakuenMahotukai.h"
#include "game/roster/CatMagician.h"
#include "game/roster/GoblinArcher.h"
#include "game/roster/GoldenChicken.h"
#include "game/roster/ScriptedKit.h"
#include "game/roster/SkeletonPoisonMage.h"
#include "game/support/CombatFixture.h"
#include "game/units/SkillMoveBase.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/Assets.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using combat_test::CombatFixture;
using game::UnitBace;
using platform::Vec3;

namespace {

struct Scene {
    CombatFixture c;

    /// A scripted monster on the enemy side at the origin facing +z, with no critical hits.
    template <class T>
    T* Monster(const char* name, Vec3 at = {0, 0, 0}) {
        UnitBace* u = c.f.Spawn(name, at, c.f.Enemies());
        EXPECT_NE(u, nullptr) << name;
        if (!u) return nullptr;
        u->critAttack = 0;
        c.f.Frames(1);  // its first frame
        return dynamic_cast<T*>(u);
    }
    UnitBace* Hero(Vec3 at) { return c.Unit(at, c.f.Friends()); }

    /// Live objects of that name on the field (the pool's group nodes carry names too).
    std::vector<platform::GameObject*> Live(const char* name) {
        const platform::Node* pool = game::PoolManager::Instance().poolObj.Get();
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* o : c.f.world().objects())
            if (o->name() == name && o->activeInHierarchy() && !o->isDestroying() &&
                (!pool || o->transform().parent() != pool))
                out.push_back(o);
        return out;
    }
    int Count(const char* name) { return static_cast<int>(Live(name).size()); }
    uint64_t Plays() {
        auto* b = dynamic_cast<platform::SilentAudioBackend*>(
            &c.f.world().System<platform::AudioSystem>().backend());
        return b ? b->playCount() : 0;
    }
};

int Lost(UnitBace* u) { return u->hpMax - u->hp; }

}  // namespace

TEST(BakuenMahotukai, TheChainMakesElevenExplosionsAndHurtsAUnitAtMostTwice) {
    Scene s;
    auto* m = s.Monster<game::BakuenMahotukai>("BakuenMahotukai");
    ASSERT_NE(m, nullptr);
    m->attackPower = 10;
    const int mp = m->mp;
    UnitBace* near = s.Hero({0, 0, 1});  // in reach of the first five explosions
    UnitBace* far = s.Hero({0.3f, 0, 13.5f});
    UnitBace* aside = s.Hero({3, 0, 0});  // beside the path

    const uint64_t plays = s.Plays();
    m->Attack2_2();
    EXPECT_EQ(m->mp, mp - 5);
    EXPECT_EQ(s.Count("Explosion"), 2);  // the first two at once
    EXPECT_EQ(s.Plays() - plays, 1u);    // in one frame: one sound, not a doubled one
    s.c.Step(0.5f);
    EXPECT_GT(s.Count("Explosion"), 2);
    s.c.Step(0.5f);
    EXPECT_EQ(s.Plays() - plays, 10u);  // a burst sound per explosion after those
    EXPECT_EQ(Lost(near), 11 + 6);      // 10 x 0.5 + 6 of type skill, then 10 x 0.3 + 3 of type no
    EXPECT_GT(Lost(far), 0);
    EXPECT_LE(Lost(far), 17);
    EXPECT_EQ(Lost(aside), 0);
    s.c.Step(1);
    EXPECT_EQ(s.Count("Explosion"), 0);  // each shows once and goes

    // A second chain hurts the same unit afresh.
    m->Attack2_2();
    s.c.Step(1);
    EXPECT_EQ(Lost(near), 2 * 17);
}

TEST(BakuenMahotukai, BlastsLandOnTheTargetOrFiveUnitsAheadWithoutOne) {
    Scene s;
    auto* m = s.Monster<game::BakuenMahotukai>("BakuenMahotukai");
    ASSERT_NE(m, nullptr);
    m->attackPower = 10;
    UnitBace* ahead = s.Hero({0, 0, 5});
    UnitBace* side = s.Hero({8, 0, 0});
    m->target.Reset();
    m->Attack3();
    EXPECT_EQ(Lost(ahead), 22);  // attackPower + 12
    EXPECT_EQ(Lost(side), 0);

    m->target = side;
    m->Attack3();
    EXPECT_EQ(Lost(side), 22);
    EXPECT_EQ(Lost(ahead), 22);  // 9.4 from the side unit: out of the radius 5

    side->hp = 0;  // a dead target counts as none
    m->Attack3_2();
    EXPECT_EQ(Lost(ahead), 22 + 46);  // attackPower + 36, radius 10
}

TEST(ScriptedShots, PlacedOnlyBulletsFlyHarmlesslyAndReturnToThePool) {
    Scene s;
    auto* m = s.Monster<game::BakuenMahotukai>("BakuenMahotukai");
    auto* archer = s.Monster<game::GoblinArcher>("GoblinArcher", {3, 0, 0});
    ASSERT_TRUE(m && archer);
    UnitBace* hero = s.Hero({0, 0, 1.5f});
    UnitBace* hero2 = s.Hero({3, 0, 1.5f});
    m->Attack1_2();
    archer->Attack2();
    EXPECT_EQ(s.Count("Fireball"), 1);
    EXPECT_EQ(s.Count("Arrow"), 1);
    s.c.Step(3);
    EXPECT_EQ(s.Count("Fireball"), 0);
    EXPECT_EQ(s.Count("Arrow"), 0);
    EXPECT_EQ(Lost(hero), 0);
    EXPECT_EQ(Lost(hero2), 0);

    // The homing ball does hurt.
    m->target = hero;
    m->Attack();
    s.c.Step(2);
    EXPECT_EQ(Lost(hero), 10);
}

TEST(CatMagician, TheCoinFanHasSevenCoinsAndOneMorePerFourAttackPower) {
    struct Case {
        int attackPower, coins;
    };
    for (const Case k : {Case{3, 7}, Case{8, 9}, Case{0, 7}}) {
        Scene s;
        auto* cat = s.Monster<game::CatMagician>("CatMagician");
        ASSERT_NE(cat, nullptr);
        cat->attackPower = k.attackPower;
        const int before = s.Count("Gold");
        cat->Attack2_2();
        EXPECT_EQ(s.Count("Gold") - before, k.coins) << k.attackPower;
    }
}

TEST(CatMagician, TheBlinkLeavesACoinBehindAndOneAheadThatBurstInTurn) {
    Scene s;
    auto* cat = s.Monster<game::CatMagician>("CatMagician");
    ASSERT_NE(cat, nullptr);
    cat->Attack3();
    EXPECT_NEAR(cat->transform().position().z, 5, 1e-4f);
    EXPECT_EQ(s.Count("Gold"), 2);
    s.c.Step(0.6f);
    EXPECT_EQ(s.Count("Gold"), 1);
    EXPECT_EQ(s.Count("CoinSparkle"), 1);  // the coin's own burst
    s.c.Step(1);
    EXPECT_EQ(s.Count("Gold"), 0);
}

TEST(ScriptedMelee, TheAttackEventDoesNothingAtAllWhileRunning) {
    Scene s;
    auto* cat = s.Monster<game::CatMagician>("CatMagician");
    auto* archer = s.Monster<game::GoblinArcher>("GoblinArcher", {4, 0, 0});
    ASSERT_TRUE(cat && archer);
    UnitBace* hero = s.Hero({0, 0, 1.2f});
    cat->target = hero;
    archer->target = s.Hero({4, 0, 1.0f});
    cat->attack = archer->attack = 20;
    cat->anim->SetBool("run", true);
    archer->anim->SetBool("run", true);
    const uint64_t plays = s.Plays();
    cat->Attack();
    archer->Attack();
    EXPECT_EQ(s.Plays(), plays);
    EXPECT_EQ(s.Count("Arrow"), 0);
    EXPECT_EQ(Lost(hero), 0);

    cat->anim->SetBool("run", false);
    archer->anim->SetBool("run", false);
    cat->Attack();
    archer->Attack();
    EXPECT_EQ(s.Plays(), plays + 2);
    EXPECT_EQ(Lost(hero), 20);
    EXPECT_EQ(s.Count("Arrow"), 1);
}

TEST(GoblinArcher, APoweredUpShotFiresTwiceAndClosesOnce) {
    Scene s;
    auto* a = s.Monster<game::GoblinArcher>("GoblinArcher");
    ASSERT_NE(a, nullptr);
    const int mp = a->mp;

    a->passiveBack();
    EXPECT_TRUE(a->PassiveUp());
    a->Attack();
    EXPECT_EQ(s.Count("Arrow"), 2);
    EXPECT_FALSE(a->PassiveUp());
    s.c.Step(1);

    a->passiveBack();
    a->Attack3();
    EXPECT_EQ(s.Count("Arrow"), 2);
    EXPECT_EQ(a->mp, mp - 2);
    EXPECT_TRUE(a->anim->GetBool("attack3ok"));
    s.c.Step(1);

    a->passiveBack();
    a->Attack2();
    EXPECT_EQ(s.Count("Arrow"), 2);
    ASSERT_TRUE(a->skillMov);
    EXPECT_TRUE(a->skillMov->start);
    s.c.Step(1);
    EXPECT_NEAR(a->transform().position().z, -0.35f, 0.1f);  // one leap back, not two
}

TEST(GoblinArcher, PowersUpEveryFiveSecondsOfItsLife) {
    Scene s;
    auto* a = s.Monster<game::GoblinArcher>("GoblinArcher");
    ASSERT_NE(a, nullptr);
    s.c.Step(4.5f);
    EXPECT_FALSE(a->PassiveUp());
    s.c.Step(1.5f);  // the "passive" clip's passiveBack
    EXPECT_TRUE(a->PassiveUp());
}

namespace {
struct Summoner {
    Scene s;
    game::SkeletonPoisonMage* m = nullptr;
    Summoner() { m = s.Monster<game::SkeletonPoisonMage>("SkeletonPoisonMage"); }
    std::vector<UnitBace*> Slots() const {
        std::vector<UnitBace*> out;
        for (auto& r : m->SkeletonArray)
            out.push_back(r.Get() ? r.Get()->GetComponent<UnitBace>() : nullptr);
        return out;
    }
    int Living() const {
        int n = 0;
        for (UnitBace* u : Slots()) n += u && u->hp > 0;
        return n;
    }
};
}  // namespace

TEST(SkeletonPoisonMage, CastsSummonTwoThenThreeAndASeventhReplacesTheOldest) {
    Summoner z;
    ASSERT_NE(z.m, nullptr);
    const int mp = z.m->mp;
    z.m->Attack2();
    EXPECT_EQ(z.Living(), 2);
    EXPECT_EQ(z.m->LastCount(), 1);  // 6 slots minus the 5 free before the second summon
    EXPECT_EQ(z.m->mp, mp - 2);      // the extra summons cost nothing
    const std::vector<UnitBace*> first = z.Slots();
    EXPECT_EQ(first[0]->gameObject().name(), "skel_happy");
    EXPECT_EQ(first[1]->gameObject().name(), "skel_happy");
    EXPECT_EQ(first[0]->friendsGroup, z.m->friendsGroup);
    EXPECT_EQ(first[0]->attack, z.m->attack);
    EXPECT_EQ(first[0]->owner.Get(), z.m);

    z.m->Attack2();
    EXPECT_EQ(z.Living(), 5);
    EXPECT_EQ(z.Slots()[4]->gameObject().name(), "skel_angry");  // the kinds alternate
    const std::vector<UnitBace*> five = z.Slots();

    z.m->Attack2();  // six more: the first fills the last slot, each after it costs the oldest
    const std::vector<UnitBace*> now = z.Slots();
    EXPECT_EQ(z.Living(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_LE(five[i]->hp, 0) << i;
    std::set<UnitBace*> distinct(now.begin(), now.end());
    EXPECT_EQ(distinct.size(), 6u);
    for (UnitBace* u : now) EXPECT_EQ(std::count(five.begin(), five.end(), u), 0);
}

TEST(SkeletonPoisonMage, AnOldestThatCannotDieIsLetGoInsteadOfSacrificedForEver) {
    Summoner z;
    ASSERT_NE(z.m, nullptr);
    z.m->Attack2();
    z.m->Attack2();
    z.m->Attack2();  // six living
    ASSERT_EQ(z.Living(), 6);
    UnitBace* stubborn = z.Slots()[0];
    stubborn->deathEffects.Add([](UnitBace*, UnitBace*) {});  // any death hook keeps it at 1 HP
    UnitBace* second = z.Slots()[1];

    z.m->Attack2();  // returns: the walk ends
    EXPECT_EQ(stubborn->hp, 1);
    const std::vector<UnitBace*> now = z.Slots();
    EXPECT_EQ(std::count(now.begin(), now.end(), stubborn), 0);  // no longer kept
    EXPECT_EQ(z.Living(), 6);
    EXPECT_LE(second->hp, 0);  // the next oldest went the normal way
}

// Two summoners draw their skeletons from one pool: a skeleton that fell under one and rose
// again under the other belongs to the other, which the first neither counts nor sacrifices.
TEST(SkeletonPoisonMage, EachSummonerOwnsWhatItSummoned) {
    Summoner z;
    ASSERT_NE(z.m, nullptr);
    auto* other = z.s.Monster<game::SkeletonPoisonMage>("SkeletonPoisonMage");
    ASSERT_NE(other, nullptr);
    z.m->Attack2();
    const std::vector<UnitBace*> fell = {z.Slots()[0], z.Slots()[1]};
    for (UnitBace* u : fell) u->TakeDamage(1e7f, nullptr, game::DamageType::self);
    z.s.c.Step(5);     // their death clips end: back in the pool
    other->Attack2();  // two skeletons again, from the pool
    for (UnitBace* u : fell) {
        ASSERT_GT(u->hp, 0);
        ASSERT_EQ(u->owner.Get(), other);
    }
    z.m->Attack2();
    z.m->Attack2();
    z.m->Attack2();  // the first fills its six slots and sacrifices its oldest
    for (UnitBace* u : fell) EXPECT_GT(u->hp, 0);  // the other's skeletons live on
    int own = 0;
    for (UnitBace* u : z.Slots()) own += u && u->hp > 0 && u->owner.Get() == z.m;
    EXPECT_EQ(own, 6);
}

// An angry skeleton rises enraged unless a unit within 3 m of it is dead, at least 2.1 fast,
// at least 1.4 times as strong as the summoner or enraged already; the summoner and the
// other summons count.
TEST(SkeletonPoisonMage, AnAngrySkeletonEnragesOnlyAmongLivingSlowWeakerNeighbours) {
    struct Case {
        const char* name;
        bool neighbour;  // a unit standing on the summoner, within reach of every summon
        float speed;     // its move speed
        float strength;  // its attack as a share of the summoner's (100)
        int hp;
        bool enraged;
    };
    const Case cases[] = {
        {"the summoner and the summons alone", false, 1, 1, 100, true},
        {"a slow, weaker, living neighbour", true, 2.0f, 1.39f, 100, true},
        {"a neighbour at 2.1 speed", true, 2.1f, 1.0f, 100, false},
        {"a neighbour 1.4 times as strong", true, 1.0f, 1.4f, 100, false},
        {"a neighbour at 0 HP", true, 1.0f, 1.0f, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Summoner z;
        ASSERT_NE(z.m, nullptr);
        z.m->attack = 100;
        z.m->Attack2();  // the happy kind first
        for (UnitBace* u : z.Slots())
            if (u) u->TakeDamage(1e7f, nullptr, game::DamageType::self);
        z.s.c.Step(5);  // back in the pool, out of the way
        if (k.neighbour) {
            UnitBace* n = z.s.c.Unit(z.m->transform().position(), z.s.c.f.Enemies());
            n->SetMoveSpeed(k.speed);
            n->attack = static_cast<int>(100 * k.strength);
            n->hp = k.hp;
        }
        z.m->Attack2();  // the angry kind
        z.s.c.Step(0.1f);
        int angry = 0, enraged = 0;
        for (UnitBace* u : z.Slots())
            if (u && u->hp > 0 && u->gameObject().name() == "skel_angry") {
                ++angry;
                enraged += u->anim && u->anim->IsInState("enraged");
            }
        ASSERT_GT(angry, 0);
        EXPECT_EQ(enraged, k.enraged ? angry : 0);
    }
}

TEST(GoldenChicken, LaysItsFirstCoinAfterFiveToNineSeconds) {
    Scene s;
    auto* hen = s.Monster<game::GoldenChicken>("GoldenChicken");
    ASSERT_NE(hen, nullptr);
    s.c.Step(4.9f);
    EXPECT_EQ(s.Count("Gold"), 0);
    s.c.Step(5.5f);
    EXPECT_EQ(s.Count("Gold"), 1);
    platform::Ref<platform::GameObject> coin;
    for (platform::GameObject* o : s.c.f.world().objects())
        if (o->name() == "Gold") coin = o;
    ASSERT_TRUE(coin);
    hen->gameObject().SetActive(false);  // lays no more, so the pool cannot hand it out again
    s.c.Step(20.5f);
    // Coins do not lie about for ever: back to the pool, off the field.
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(s.Count("Gold"), 0);
}

TEST(ScriptedPool, ACoinOrExplosionBackFromThePoolIsLikeANewOne) {
    Scene s;
    auto* cat = s.Monster<game::CatMagician>("CatMagician");
    auto* mage = s.Monster<game::BakuenMahotukai>("BakuenMahotukai", {20, 0, 0});
    ASSERT_TRUE(cat && mage);
    const platform::GameObject* gold = platform::Assets::Get().Load("Gold");
    ASSERT_NE(gold, nullptr);
    const float radius = gold->GetComponent<platform::SphereCollider>()->radius;

    // The cat's coins are shrunk and held at their height; both burst and go back.
    cat->Attack3();
    const std::vector<platform::GameObject*> coins = s.Live("Gold");
    const std::set<platform::GameObject*> thrown(coins.begin(), coins.end());
    ASSERT_EQ(thrown.size(), 2u);
    s.c.Step(1.6f);
    EXPECT_EQ(s.Count("Gold"), 0);
    EXPECT_EQ(s.Count("CoinSparkle"), 1);  // the first sparkle has gone, the second shows

    // A coin laid later is one of them, with the template's size and free to fall.
    platform::GameObject* laid = game::ScriptedKit::Make("Gold", {30, 3, 0}, platform::Quat{});
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(thrown.count(laid), 1u);
    EXPECT_TRUE(laid->activeInHierarchy());
    EXPECT_FLOAT_EQ(laid->GetComponent<platform::SphereCollider>()->radius, radius);
    EXPECT_EQ(laid->GetComponent<platform::Rigidbody>()->constraints &
                  platform::Rigidbody::FreezePositionY,
              0);
    s.c.Step(0.5f);
    EXPECT_LT(laid->transform().position().y, 3);
    // Its lifetime starts again with this use: 20 s from now, not from the throw.
    s.c.Step(19);
    EXPECT_TRUE(laid->activeInHierarchy());
    s.c.Step(1);
    EXPECT_FALSE(laid->activeInHierarchy());

    // The great blast's explosion is drawn fourteen times larger; the next one is not.
    mage->Attack3_2();
    s.c.Step(1);
    EXPECT_EQ(s.Count("Explosion"), 0);
    mage->Attack3();
    const std::vector<platform::GameObject*> shown = s.Live("Explosion");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->transform().localScale().x, 1);
}
