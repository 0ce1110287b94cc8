/*
 * Pins how material values are set, read and shared, and which renderers the graphics system
 * lists. Values go into a Material by property name and come back through its getters or, for
 * some, its fields. A ModelRenderer reads through its sharedMaterial until its own setter is
 * called, which gives it a private instance that ResetMaterial drops again. JSON content fills the
 * shared material by the same property names, so it creates no instance.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "platform/gfx/GfxSystem.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ModelRenderer.h"

using namespace platform;

TEST(Material, NamedPropertiesReadBackAndAlphaIsTheTintsAlpha) {
    Material m;
    m.SetColor("_FlatRimColor", {2, 0.5f, 0.5f, 1});
    m.SetFloat("_FlatRimSize", 1);
    m.SetColor("_OutlineColor", {0, 1, 0, 1});
    m.SetFloat("_OutlineWidth", 20);
    // Alpha has no storage of its own to a reader: after this call the alpha of _Color must read
    // 0.25, though _Color was never set here.
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(m.flatRimColor, (ColorRGBA{2, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m.GetColor("_FlatRimColor"), m.flatRimColor);
    EXPECT_FLOAT_EQ(m.GetFloat("_FlatRimSize"), 1);
    EXPECT_EQ(m.GetColor("_OutlineColor"), (ColorRGBA{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 20);
    EXPECT_FLOAT_EQ(m.GetColor("_Color").a, 0.25f);
    // The width property is not a world distance; a width of 20 must give an extrusion of 0.03.
    EXPECT_NEAR(m.OutlineExtrusion(), 0.03f, 1e-6f);
    // Unknown names are kept, and read as zero before they are set.
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0);
    // Set twice on purpose: the second value must replace the first, so the name reads 4
    // afterwards.
    m.SetFloat("_Glow", 3);
    m.SetFloat("_Glow", 4);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 4);
}

TEST(ModelRendererMaterial, EachRendererFlashesAlone) {
    World w;
    GameObject* a = w.CreateObject("unit");
    auto* ra = a->AddComponent<ModelRenderer>();
    ra->sharedMaterial.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    // The clone is taken before either renderer has an instance, so the later checks on b start
    // from the shared values alone.
    GameObject* b = w.Instantiate(*a);
    auto* rb = b->GetComponent<ModelRenderer>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->GetColor("_Color"), (ColorRGBA{0.5f, 0.5f, 0.5f, 1}));  // copied by the clone

    ra->SetColor("_FlatRimColor", {1, 0, 0, 1});
    ra->SetFloat("_FlatRimSize", 1);
    EXPECT_TRUE(ra->hasMaterialInstance());
    EXPECT_FALSE(rb->hasMaterialInstance());
    // The clone still reads the defaults of an unset rim, opaque black and size 0, after its
    // source turned red.
    EXPECT_EQ(rb->GetColor("_FlatRimColor"), (ColorRGBA{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(rb->GetFloat("_FlatRimSize"), 0);
    // The instance starts as a copy of the shared material.
    EXPECT_EQ(ra->GetColor("_Color"), (ColorRGBA{0.5f, 0.5f, 0.5f, 1}));
    // The shared material itself is untouched, and reset shows it again.
    EXPECT_FLOAT_EQ(ra->sharedMaterial.flatRimSize, 0);
    ra->ResetMaterial();
    EXPECT_FALSE(ra->hasMaterialInstance());
    EXPECT_FLOAT_EQ(ra->GetFloat("_FlatRimSize"), 0);
}

TEST(GfxSystem, ListsOnlyEnabledComponentsOfActiveObjects) {
    World w;
    GameObject* a = w.CreateObject("a");
    auto* r = a->AddComponent<ModelRenderer>();
    auto& g = w.System<GfxSystem>();
    ASSERT_EQ(g.renderers().size(), 1u);
    a->SetActive(false);
    EXPECT_TRUE(g.renderers().empty());
    a->SetActive(true);
    EXPECT_EQ(g.renderers().size(), 1u);
    r->SetEnabled(false);
    EXPECT_TRUE(g.renderers().empty());
    r->SetEnabled(true);
    // A world step runs between Destroy and the check, so the test does not require the list to be
    // empty immediately after the call.
    w.Destroy(a);
    w.Step(0.016f);
    EXPECT_TRUE(g.renderers().empty());
}

TEST(ModelRendererMaterial, ContentSetsTheSharedMaterialByPropertyName) {
    const ComponentType* type = ComponentRegistry::Find("ModelRenderer");
    ASSERT_NE(type, nullptr);
    World w;
    auto* r = w.CreateObject("blade")->AddComponent<ModelRenderer>();
    ReadContext ctx{"templates/grass.json", "components[0]", nullptr};
    type->read(*r, Json::parse(R"({"material": {"_Color": [0.2, 0.8, 0.2, 0.5],
        "_OutlineWidth": 20, "blend": "transparent"}, "poseState": "idle"})"),
               ctx);
    EXPECT_EQ(r->GetColor("_Color"), (ColorRGBA{0.2f, 0.8f, 0.2f, 0.5f}));
    EXPECT_FLOAT_EQ(r->GetFloat("_OutlineWidth"), 20);
    EXPECT_EQ(r->sharedMaterial.blend, BlendMode::Transparent);
    EXPECT_FALSE(r->hasMaterialInstance());
    // Content is stricter than the setters: an unknown name such as _Glow is accepted from code,
    // but in JSON it must throw, and the message must hold the path of the bad field.
    try {
        type->read(*r, Json::parse(R"({"material": {"_Colour": [1, 1, 1]}})"), ctx);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("material._Colour"), std::string::npos) << e.what();
    }
}
