/*
 * Checks how a unit hides in grass by calling its enter and exit methods directly, without trigger
 * volumes. Entering sets isInsideGrass and, for a monster, moves its visuals to layer 9; skills,
 * nearby opponents and death undo this. Steps of about a second let the periodic check take
 * effect.
 */
#include <gtest/gtest.h>

#include "game/support/UnitFixture.h"
#include "platform/gfx/ModelRenderer.h"

using game::UnitBace;
using game_test::UnitFixture;

namespace {
// Two bare nodes stand for two patches: only their identity matters here.
struct Patch {
    UnitFixture f;
    platform::Node* grass;
    platform::Node* otherGrass;
    Patch() {
        grass = &f.world().CreateObject("Grass")->transform();
        otherGrass = &f.world().CreateObject("Grass 2")->transform();
    }
};
int VisualLayer(UnitBace* u) { return u->materObjList.at(0)->layer(); }
}  // namespace

TEST(Grass, MonsterHidesUntilItUsesASkillThenHidesAgain) {
    Patch p;
    UnitBace* m = p.f.Spawn("TestUnit", {0, 0, 0}, p.f.Enemies());
    m->OnUnitEnterGrass(p.grass);
    EXPECT_TRUE(m->isInsideGrass);
    EXPECT_EQ(VisualLayer(m), 9);

    game::Skill& atk = m->skills.attack;
    m->Spelld(atk);
    m->Touch("middle");  // any non-passive touch shows the unit for 3 s
    p.f.Step(1.1f);
    EXPECT_FALSE(m->isInsideGrass);
    EXPECT_EQ(VisualLayer(m), 0);
    p.f.Step(2.0f);
    EXPECT_FALSE(m->isInsideGrass);
    // The touch shows the unit until 3.0. At 3.1 it is still visible because hiding waits for the
    // next periodic check, which has passed by 4.2.
    p.f.Step(1.1f);
    EXPECT_TRUE(m->isInsideGrass);
}

TEST(Grass, OverlappingVolumesAndNearbyOpponentsInTheSamePatch) {
    Patch p;
    UnitBace* m = p.f.Spawn("TestUnit", {0, 0, 0}, p.f.Enemies());
    m->OnUnitEnterGrass(p.grass);
    m->OnUnitEnterGrass(p.grass);  // two volumes of one patch
    // Entries are counted: two entries less one exit leave it inside, and the second exit brings
    // it out.
    m->OnUnitExitGrass(p.grass);
    EXPECT_TRUE(m->isInsideGrass);
    m->OnUnitExitGrass(p.grass);
    EXPECT_FALSE(m->isInsideGrass);
    EXPECT_EQ(m->GrassOfEnter.Get(), nullptr);

    // An opponent close by but outside the grass does not reveal it; inside the same patch
    // within its alert distance it does, at the next once-per-second check.
    m->OnUnitEnterGrass(p.grass);
    UnitBace* hero = p.f.Spawn("TestUnit", {0, 0, 3}, p.f.Friends());
    p.f.Step(1.1f);
    EXPECT_TRUE(m->isInsideGrass);
    // The hero is now in grass, and 3 away, but in another patch, so the monster stays hidden.
    hero->OnUnitEnterGrass(p.otherGrass);
    p.f.Step(1.0f);
    EXPECT_TRUE(m->isInsideGrass);
    hero->OnUnitExitGrass(p.otherGrass);
    hero->OnUnitEnterGrass(p.grass);
    p.f.Step(1.0f);
    EXPECT_FALSE(m->isInsideGrass);
}

TEST(Grass, FriendlyUnitsTurnGreyInsteadOfChangingLayerAndDeathShowsThem) {
    Patch p;
    UnitBace* u = p.f.Spawn("TestUnit", {0, 0, 0}, p.f.Friends());
    u->OnUnitEnterGrass(p.grass);
    EXPECT_TRUE(u->isInsideGrass);
    EXPECT_EQ(VisualLayer(u), 0);
    auto* r = u->materObjList[0]->GetComponent<platform::ModelRenderer>();
    EXPECT_EQ(r->activeMaterial().GetColor("_FlatRimColor"), game::GameManager::ColorInGrass);

    UnitBace* m = p.f.Spawn("TestUnit", {5, 0, 0}, p.f.Enemies());
    m->OnUnitEnterGrass(p.otherGrass);
    ASSERT_TRUE(m->isInsideGrass);
    // Far more damage than its hp, so the hidden monster dies and must not stay invisible.
    m->TakeDamage(100000, u, game::DamageType::skill);
    EXPECT_FALSE(m->isInsideGrass);
    EXPECT_EQ(VisualLayer(m), 0);
}
