/*
 * Exercises the handler list that units expose as events, first on its own and then through a
 * unit's skillEffects, and checks that damage rolls follow the seed. The standalone tests pass
 * null units because their handlers ignore the arguments, and record what ran in captured locals.
 * The unit tests get their world from a fixture, which must outlive the unit pointers taken from
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/UnitFixture.h"
#include "game/units/UnitEvent.h"

using game::UnitBace;
using game::UnitEvent;

TEST(UnitEvent, HandlersChangingTheListWhileItRuns) {
    UnitEvent e;
    std::vector<std::string> log;
    UnitEvent::Id second = 0;
    // Captures second by reference, so at call time it holds the id assigned further down and not
    // the 0 it starts with.
    UnitEvent::Id first = e.Add([&](UnitBace*, UnitBace*) {
        log.push_back("first");
        e.Remove(second);  // a later handler removed: not run, not even in this call
        e.Add([&](UnitBace*, UnitBace*) { log.push_back("added"); });  // runs from the next call
    });
    second = e.Add([&](UnitBace*, UnitBace*) { log.push_back("second"); });
    e.Add([&](UnitBace*, UnitBace*) {
        log.push_back("third");
        e.Remove(first);  // itself and earlier ones may go too
    });
    EXPECT_EQ(e.Count(), 3u);
    e(nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    // Three handlers, less second and first, plus the one added during the call: 3 - 2 + 1 = 2.
    EXPECT_EQ(e.Count(), 2u);
    log.clear();
    e(nullptr, nullptr);
    // The first handler is gone by now, so nothing adds another "added" and the list stays stable
    // from here on.
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

TEST(UnitEvent, NestedCallsAndClearingFromInside) {
    UnitEvent e;
    int depth = 0, calls = 0;
    e.Add([&](UnitBace*, UnitBace*) {
        ++calls;
        // depth never goes back down, so it bounds the recursion: the calls see 0, 1, 2 and 3, and
        // the last does not nest, which gives four calls in total.
        if (depth++ < 3) e(nullptr, nullptr);  // a hook that triggers its own hook again
    });
    e(nullptr, nullptr);
    EXPECT_EQ(calls, 4);

    UnitEvent c;
    int after = 0;
    c.Add([&](UnitBace*, UnitBace*) { c.Clear(); });
    c.Add([&](UnitBace*, UnitBace*) { ++after; });
    // In a condition the event is true while it holds handlers and false once it is empty.
    EXPECT_TRUE(c);
    c(nullptr, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(c);
    c.Remove(12345);  // unknown ids are ignored
    c(nullptr, nullptr);
    EXPECT_EQ(after, 0);
}

TEST(UnitEvent, HandlersGetTheUnitAndItsCurrentTarget) {
    game_test::UnitFixture f;
    UnitBace* u = f.Spawn("TestUnit", {0, 0, 0}, f.Enemies());
    UnitBace* t = f.Spawn("TestUnit", {0, 0, 20}, f.Friends());
    // The attacker is a different unit from the target, so the check below can tell which of the
    // two is passed as the second argument.
    UnitBace* attacker = f.Spawn("TestUnit", {0, 0, 30}, f.Friends());
    u->target = t;
    UnitBace* seenUnit = nullptr;
    UnitBace* seenTarget = nullptr;
    u->skillEffects.Add([&](UnitBace* a, UnitBace* b) {
        seenUnit = a;
        seenTarget = b;
    });
    u->TakeDamage(5, attacker, game::DamageType::skill);
    EXPECT_EQ(seenUnit, u);
    EXPECT_EQ(seenTarget, t);
}

TEST(DamageRolls, CertainAndImpossibleRollsAndTheSeed) {
    auto run = [](uint64_t seed) {
        game_test::UnitFixture f(seed);
        UnitBace* a = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
        UnitBace* b = f.Spawn("TestUnit", {0, 0, 2}, f.Enemies());
        // Far more hit points than the 640 hits below can use up, so the unit stays alive and no
        // result is clipped at zero.
        b->hp = b->hpMax = 1000000;
        std::vector<int> hp;
        for (int i = 0; i < 40; ++i) {
            // A chance of 0.3 leaves both outcomes open, so the recorded hit points depend on the
            // random draws and thus on the seed.
            b->dodge = 0.3f;
            a->critAttack = 0.3f;
            b->TakeDamage(100, a, game::DamageType::attack);
            hp.push_back(b->hp);
        }
        // dodge 0 never dodges, 1 always does; the same for critical hits.
        int dodged = 0, crits = 0;
        b->armor = 0;
        for (int i = 0; i < 300; ++i) {
            b->dodge = 0;
            a->critAttack = 0;
            const int before = b->hp;
            b->TakeDamage(10, a, game::DamageType::attack);
            dodged += b->hp == before;
            // With armor at 0 a plain hit of 10 costs no more than 10, so a bigger loss can only
            // be a critical hit.
            crits += before - b->hp > 10;
            b->dodge = 1;
            a->critAttack = 1;
            const int before2 = b->hp;
            b->TakeDamage(10, a, game::DamageType::attack);
            // A hit that lands despite dodge 1 adds 1000, which sets it apart from the at most 300
            // wrong dodges counted above.
            dodged += b->hp == before2 ? 0 : 1000;
        }
        EXPECT_EQ(dodged, 0);
        EXPECT_EQ(crits, 0);
        return hp;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}
