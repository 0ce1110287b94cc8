// A grass patch with real trigger contacts: counting, hiding and the blade fade.
#include <gtest/gtest.h>

#include "game/support/UnitFixture.h"
#include "game/units/GrassItemCtrl.h"
#include "platform/content/Assets.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/physics/BoxCollider.h"

using game_test::UnitFixture;

namespace {
struct Patch {
    UnitFixture f;
    platform::GameObject* group = nullptr;
    game::GrassItemCtrl* grass = nullptr;
    std::vector<platform::ModelRenderer*> blades;
    Patch() {
        group = f.world().CreateObject("Grass");
        platform::GameObject* volume = f.world().CreateObject("Volume");
        volume->transform().SetParent(&group->transform(), false);
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* b = f.world().CreateObject("Blade");
            b->transform().SetParent(&volume->transform(), false);
            auto* r = b->AddComponent<platform::ModelRenderer>();
            r->model = platform::Assets::Get().Find<platform::ModelAsset>("grass_tuft");
            blades.push_back(r);
        }
        auto* box = volume->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 2, 4};
        box->center = {0, 1, 0};
        grass = volume->AddComponent<game::GrassItemCtrl>();
    }
    float Alpha() const { return blades.front()->activeMaterial().color.a; }
    game::UnitBace* Unit(platform::Vec3 pos, game::ColliderList* side) {
        return f.Spawn("TestUnit", pos, side);
    }
};
}  // namespace

TEST(GrassItemCtrl, TheBladesFadeWhileAnyoneIsInsideAndTheUnitsHide) {
    Patch p;
    ASSERT_EQ(p.grass->_childList.size(), 3u);
    EXPECT_EQ(p.grass->grassGroup.Get(), &p.group->transform());
    game::UnitBace* m = p.Unit({0, 0, 0}, p.f.Enemies());
    game::UnitBace* h = p.Unit({30, 0, 0}, p.f.Friends());
    p.f.Frames(2);
    EXPECT_EQ(p.grass->_unitsCountInsideGrass, 1);
    EXPECT_TRUE(m->isInsideGrass);
    EXPECT_EQ(m->GrassOfEnter.Get(), &p.group->transform());
    p.f.Step(0.25f);
    EXPECT_GT(p.Alpha(), 0.3f);
    EXPECT_LT(p.Alpha(), 0.95f);
    p.f.Step(0.35f);
    EXPECT_FLOAT_EQ(p.Alpha(), 0.25f);
    for (auto* b : p.blades) EXPECT_FLOAT_EQ(b->activeMaterial().color.a, 0.25f);

    // A second unit comes in and the first leaves: still see-through. The hero, inside and
    // near, reveals the monster at its next check.
    h->transform().SetPosition({1, 0, 1});
    p.f.Frames(2);
    EXPECT_EQ(p.grass->_unitsCountInsideGrass, 2);
    p.f.Step(1.1f);
    EXPECT_FALSE(m->isInsideGrass);
    m->transform().SetPosition({30, 0, 0});
    p.f.Frames(2);
    EXPECT_EQ(p.grass->_unitsCountInsideGrass, 1);
    p.f.Step(0.6f);
    EXPECT_FLOAT_EQ(p.Alpha(), 0.25f);
    EXPECT_FALSE(m->isInsideGrass);

    // The last one leaves: opaque again (at once, as the fade starts from the opaque shared
    // look) and the blades drop their own material instances when it ends.
    h->transform().SetPosition({-30, 0, 0});
    p.f.Frames(2);
    EXPECT_EQ(p.grass->_unitsCountInsideGrass, 0);
    EXPECT_FLOAT_EQ(p.Alpha(), 1.0f);
    p.f.Step(0.6f);
    for (auto* b : p.blades) EXPECT_FALSE(b->hasMaterialInstance());
}

TEST(GrassItemCtrl, CollidersOffTheUnitLayerAreIgnored) {
    Patch p;
    game::UnitBace* m = p.Unit({0, 0, 0}, p.f.Enemies());
    m->gameObject().SetLayer(0);
    p.f.Frames(3);
    EXPECT_EQ(p.grass->_unitsCountInsideGrass, 0);
    EXPECT_FALSE(m->isInsideGrass);
}
