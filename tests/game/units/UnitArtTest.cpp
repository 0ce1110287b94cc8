// The committed glTF models against the content that uses them: every template's model
// that names a GLB reads, and a character's has the bones the game poses by, a clip for
// every state of its animator and stays within the budgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/gfx/GltfModel.h"
#include "platform/gfx/ModelAsset.h"

using namespace platform;

namespace {

constexpr size_t kCharacterTriangles = 1500, kCharacterJoints = 32, kPropTriangles = 300;

std::string GlbPath(const std::string& name) {
    return std::string(RIFTROOMS_CONTENT_DIR) + "/models/gltf/" + name + ".glb";
}

// The models a template's tree draws, and its root's animator controller ("" for none).
void Walk(const Json& node, std::vector<std::string>& models) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const Json& comp : *c)
            if (comp.value("type", "") == "ModelRenderer" && comp.contains("model"))
                models.push_back(comp["model"].get<std::string>());
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const Json& child : *ch) Walk(child, models);
}

std::string ControllerOf(const Json& root) {
    if (auto c = root.find("components"); c != root.end() && c->is_array())
        for (const Json& comp : *c)
            if (comp.value("type", "") == "Animator") return comp.value("controller", "");
    return "";
}

struct Use {
    std::set<std::string> templates;
    std::set<std::string> controllers;
};

class UnitArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Assets::EnsureDefaultContent(); }

    // Model name -> the templates drawing it and the controllers animating them.
    static std::map<std::string, Use> Uses() {
        std::map<std::string, Use> out;
        Assets& a = Assets::Get();
        for (const std::string& t : a.TemplateNames()) {
            const Json* tree = a.TemplateJson(t);
            if (!tree) continue;
            std::vector<std::string> models;
            Walk(*tree, models);
            const std::string controller = ControllerOf(*tree);
            for (const std::string& m : models) {
                out[m].templates.insert(t);
                if (!controller.empty()) out[m].controllers.insert(controller);
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(UnitArt, EveryGlbATemplateDrawsMatchesItsAnimatorAndBudget) {
    Assets& a = Assets::Get();
    int characters = 0, props = 0;
    const std::map<std::string, Use> uses = Uses();
    for (const auto& [name, use] : uses) EXPECT_NE(a.Find<ModelAsset>(name), nullptr) << name;
    // Every model naming a GLB: the ones animated templates draw are characters, the rest
    // (room pieces the scenes' builders place, projectiles) props.
    for (const ModelAsset* asset : a.All<ModelAsset>()) {
        if (asset->gltf.empty()) continue;
        const std::string& name = asset->name;
        auto found = uses.find(name);
        const Use use = found == uses.end() ? Use{} : found->second;
        SCOPED_TRACE(name);
        std::unique_ptr<GltfModel> m;
        try {
            m = GltfModel::Load(GlbPath(asset->gltf));
        } catch (const ContentError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        if (use.controllers.empty()) {
            ++props;
            EXPECT_LE(m->triangleCount(), kPropTriangles);
            continue;
        }
        ++characters;
        ASSERT_TRUE(m->skinned());
        EXPECT_LE(m->triangleCount(), kCharacterTriangles);
        EXPECT_LE(m->joints.size(), kCharacterJoints);
        for (const char* bone : {"root", "body", "head"}) EXPECT_GE(m->FindJoint(bone), 0) << bone;
        for (const std::string& c : use.controllers) {
            const auto* controller = a.Find<AnimatorController>(c);
            ASSERT_NE(controller, nullptr) << c;
            for (const AnimatorLayer& layer : controller->layers)
                for (const AnimatorState& st : layer.states)
                    EXPECT_GE(m->FindClip(st.name), 0)
                        << "no clip for state " << st.name << " of " << c;
        }
        // Every clip moves something and spans time: a clip of one key would freeze the pose.
        for (const GltfClip& clip : m->clips) {
            EXPECT_FALSE(clip.channels.empty()) << clip.name;
            EXPECT_GT(clip.end, clip.start) << clip.name;
        }
    }
    // Both heroes, thirty monster kinds, two summons.
    EXPECT_GE(characters, 34);
    EXPECT_GE(props, 15);
}

TEST_F(UnitArt, EveryUnitIsDrawnFromAGlbAndEveryGlbIsNamed) {
    Assets& a = Assets::Get();
    std::set<std::string> named;
    for (const ModelAsset* m : a.All<ModelAsset>())
        if (!m->gltf.empty()) {
            named.insert(m->gltf);
            EXPECT_TRUE(std::filesystem::exists(GlbPath(m->gltf))) << m->name << ": " << m->gltf;
        }
    for (const auto& [name, use] : Uses()) {
        if (use.controllers.empty()) continue;
        const std::string& c = *use.controllers.begin();
        if (c != "unit" && c != "monster" && c != "scripted") continue;
        const ModelAsset* asset = a.Find<ModelAsset>(name);
        // The test units keep their primitive figures; everything a player meets has a model.
        if (name.rfind("unit/", 0) == 0) continue;
        EXPECT_FALSE(asset && asset->gltf.empty())
            << name << " drawn by " << *use.templates.begin();
    }
    const std::filesystem::path dir = std::string(RIFTROOMS_CONTENT_DIR) + "/models/gltf";
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".glb") continue;
        std::string rel = std::filesystem::relative(e.path(), dir).replace_extension().string();
        EXPECT_TRUE(named.count(rel)) << rel << ".glb is named by no model";
    }
}
