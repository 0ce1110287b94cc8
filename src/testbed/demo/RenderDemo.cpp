/*
 * Fills a caller's world with one of two scenes: a staged showcase of rendering and UI features,
 * or a grid of as many figures as asked for. Both begin with Stage, which supplies camera, sky and
 * ground when no camera is current, and then place their content through small helpers that create
 * an object, set its transform and attach components. Models and sprites are looked up by name in
 * the shared asset registry, so the content has to be loaded before either builder runs. The
 * showcase ends by handing the pieces that move to a RenderDemoDriver; the crowd gets no driver.
 */
#include "testbed/demo/RenderDemo.h"

#include <cmath>
#include <string>

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/gfx/Sky.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "testbed/demo/RenderDemoDriver.h"

namespace render {

using namespace platform;

namespace {

const ModelAsset* Model(const char* name) { return Assets::Get().Find<ModelAsset>(name); }
const Sprite* SpriteNamed(const char* name) { return Assets::Get().Find<Sprite>(name); }

// The state serves twice, as the pose to play and as the suffix of the object's name, so two idle
// figures are both called "Figure_idle" and a name does not identify one. The renderer is returned
// so that a caller can set material values on this one figure. The default layer 8 is visible to
// the camera made in Stage; layer 9 is not.
ModelRenderer* Figure(World& w, const char* model, Vec3 pos, float yaw, const char* state,
                      float loopSeconds, int layer = 8) {
    GameObject* o = w.CreateObject(std::string("Figure_") + state);
    o->SetLayer(layer);
    o->SetTag("unit");
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles({0, yaw, 0});
    auto* r = o->AddComponent<ModelRenderer>();
    r->model = Model(model);
    r->poseState = state;
    r->poseLength = loopSeconds;
    auto* s = o->AddComponent<BlobShadow>();
    s->radius = 0.55f;
    return r;
}

// The shadow grows with the model: at scale 1.3 its radius is 0.9 * 1.3 = 1.17. The model name is
// also the object's name, and unlike figures a prop gets no tag and keeps the layer it was created
// with.
void Prop(World& w, const char* model, Vec3 pos, float yaw, float scale) {
    GameObject* o = w.CreateObject(model);
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles({0, yaw, 0});
    o->transform().SetLocalScale({scale, scale, scale});
    o->AddComponent<ModelRenderer>()->model = Model(model);
    o->AddComponent<BlobShadow>()->radius = 0.9f * scale;
}

// A current camera is taken as the sign that the world is already dressed, so in that case sky and
// ground are left out as well, not just the camera.
void Stage(World& w) {
    if (Camera::current()) return;
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 6.0f, -9.5f});
    cam->transform().LookAt({0, 1.0f, 3.0f});
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 50;
    // Clears bit 9 and leaves every other bit set, so figures on the default layer 8 stay in view.
    c->cullingMask = ~(1u << 9);  // the hidden-in-grass layer is not shown to the player

    GameObject* sky = w.CreateObject("Sky");
    sky->AddComponent<Sky>()->timeOfDay = 0.42f;

    GameObject* ground = w.CreateObject("Ground");
    ground->AddComponent<ModelRenderer>()->model = Model("ground");
}

// Both anchors get the same value, which pins the node to a single point of its parent. A node
// that has to stretch with its parent needs its anchorMax moved afterwards, as is done for the
// bar's fill.
GameObject* UiNode(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos,
                   Vec2 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

// Returns the text component rather than the object, because the caller of the HP caption has to
// pass it on to the driver.
Text* Label(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
            const char* text, int fontSize, ColorRGBA color, TextAnchor align) {
    GameObject* o = UiNode(w, parent, name, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

}  // namespace

// Rows hold ten figures, with x running from -5.85 to 5.85 so that they are centred on the
// camera's axis. Figure 23, for example, has row 2 and column 3 and stands at x = -5.85 + 3.9 =
// -1.95, z = 1.0 + 2.8 = 3.8. A count of zero or less leaves only the stage.
void BuildRenderCrowd(World& w, int count) {
    Stage(w);
    const char* models[] = {"demo_knight", "demo_mage", "demo_slime"};
    const char* states[] = {"idle", "run", "attack", "attack2", "skill", "ultimate", "hit", "dash"};
    for (int i = 0; i < count; ++i) {
        int row = i / 10, col = i % 10;
        Vec3 pos{-5.85f + 1.3f * static_cast<float>(col), 0, 1.0f + 1.4f * static_cast<float>(row)};
        // Three models and eight states share no factor, so a pairing of model and state comes
        // round again only after 24 figures. Yaw and loop length cycle by 5 and 4, which keeps
        // neighbours from moving in step.
        ModelRenderer* r = Figure(w, models[i % 3], pos, 180.0f + 15.0f * static_cast<float>(i % 5),
                                  states[i % 8], 0.9f + 0.1f * static_cast<float>(i % 4));
        // The rim and outline tests are independent and can both hold: figure 31 is the first to
        // get the two together, as 31 % 7 = 3 and 31 % 9 = 4.
        if (i % 7 == 3) {
            r->SetColor("_FlatRimColor", {1.5f, 0.3f, 0.3f, 1});
            r->SetFloat("_FlatRimSize", 1);
        }
        if (i % 9 == 4) {
            r->SetColor("_OutlineColor", {1, 0.85f, 0.2f, 1});
            r->SetFloat("_OutlineWidth", 20);
        }
    }
}

void BuildRenderDemo(World& w) {
    Stage(w);

    // Figures facing the camera, each showing another gait.
    Figure(w, "demo_knight", {-3.2f, 0, 2.0f}, 180, "idle", 2.5f);
    Figure(w, "demo_knight", {-1.1f, 0, 2.0f}, 200, "run", 0.7f);
    // Kept in a local because the driver at the end needs this renderer to blink its rim colour.
    ModelRenderer* flashing = Figure(w, "demo_knight", {1.1f, 0, 2.0f}, 165, "attack", 1.2f);
    Figure(w, "demo_mage", {3.2f, 0, 2.0f}, 180, "ultimate", 2.0f);
    ModelRenderer* outlined = Figure(w, "demo_mage", {-4.5f, 0, 4.8f}, 190, "idle", 3.0f);
    // Set once here and left alone: the driver changes the material of the flashing figure and of
    // the grass blades only.
    outlined->SetColor("_OutlineColor", {1.0f, 0.85f, 0.2f, 1});
    outlined->SetFloat("_OutlineWidth", 20);
    Figure(w, "demo_knight", {5.6f, 0, 3.4f}, 120, "death", 0.8f);
    Figure(w, "demo_slime", {0.2f, 0, 4.6f}, 180, "idle", 1.2f);
    Figure(w, "demo_knight", {-1.6f, 0, 4.4f}, 180, "skill", 4.0f);
    // In the grass, on the hidden layer: the player's camera does not show it.
    Figure(w, "demo_slime", {2.0f, 0, 4.3f}, 180, "idle", 1.0f, 9);

    Prop(w, "demo_tree", {-6.5f, 0, 8.5f}, 0, 1.3f);
    Prop(w, "demo_tree", {6.0f, 0, 9.5f}, 40, 1.6f);
    Prop(w, "demo_tree", {0.5f, 0, 12.0f}, 80, 1.2f);

    // A grass patch whose blades fade to translucent and back.
    GameObject* patch = w.CreateObject("GrassPatch");
    patch->transform().SetPosition({-2.8f, 0, 6.3f});
    for (int i = 0; i < 14; ++i) {
        GameObject* b = w.CreateObject("Blade");
        // Blades must be direct children of the patch, since the driver fades whatever renderers
        // it finds by walking the patch's children.
        b->transform().SetParent(&patch->transform(), false);
        float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even, irregular spread
        // The square root gives each blade about the same share of ground instead of crowding the
        // middle. The radius runs from about 0.18 for blade 0 to about 0.92 for blade 13, and the
        // added 0.5 keeps blade 0 off the exact centre.
        float rr = 0.25f * std::sqrt(static_cast<float>(i) + 0.5f);
        b->transform().SetLocalPosition({rr * std::cos(a), 0, rr * std::sin(a)});
        // 47 and 360 share no factor, so all 14 blades get different headings; blade 8, for
        // instance, turns 376 % 360 = 16 degrees.
        b->transform().SetLocalEulerAngles({0, static_cast<float>((i * 47) % 360), 0});
        b->AddComponent<ModelRenderer>()->model = Model("grass_tuft");
    }

    // Effects: a rising ring of sparks round the mage, a puff of smoke near the trees.
    GameObject* sparks = w.CreateObject("Sparks");
    sparks->transform().SetPosition({3.2f, 0.1f, 2.0f});
    auto* e = sparks->AddComponent<ParticleEmitter>();
    // At 60 particles a second living 1.2 s each, about 72 are alive at once, just under the cap
    // of 80. Raising the rate or the lifetime means raising the cap too.
    e->rate = 60;
    e->maxParticles = 80;
    e->lifetime = 1.2f;
    e->radius = 0.7f;
    e->speed = 0.1f;
    e->upSpeed = 1.4f;
    e->size = 0.16f;
    e->sizeEnd = 0.3f;
    e->color = {0.45f, 0.9f, 1.0f, 1};
    e->colorEnd = {0.2f, 0.3f, 1.0f, 0};
    e->blend = BlendMode::Additive;
    GameObject* smoke = w.CreateObject("Smoke");
    smoke->transform().SetPosition({2.6f, 0.2f, 7.0f});
    auto* s = smoke->AddComponent<ParticleEmitter>();
    // The same balance as for the sparks: 12 a second for 2.5 s is about 30 alive, within the cap
    // of 40.
    s->rate = 12;
    s->maxParticles = 40;
    s->lifetime = 2.5f;
    s->radius = 0.2f;
    s->speed = 0.15f;
    s->upSpeed = 0.8f;
    s->size = 0.5f;
    s->sizeEnd = 2.2f;
    s->color = {0.5f, 0.5f, 0.52f, 0.6f};
    s->colorEnd = {0.7f, 0.7f, 0.72f, 0};
    s->blend = BlendMode::Transparent;

    // Screen UI.
    GameObject* canvasObj = w.CreateObject("DemoCanvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;

    Label(w, canvasObj, "Title", {0.5f, 1}, {0, -50}, {900, 70}, "リフトルーム 冒険", 52,
          {1, 1, 1, 1}, TextAnchor::MiddleCenter);

    GameObject* panel = UiNode(w, canvasObj, "Panel", {0, 1}, {190, -150}, {340, 150});
    panel->AddComponent<Image>()->sprite = SpriteNamed("Panel");
    panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
    Text* hpCaption = Label(w, panel, "HpCaption", {0.5f, 1}, {0, -28}, {300, 36},
                            "体力 HP 120 / 150", 24, {1, 0.95f, 0.85f, 1}, TextAnchor::MiddleLeft);
    GameObject* bar = UiNode(w, panel, "Bar", {0.5f, 1}, {0, -70}, {300, 26});
    auto* barBack = bar->AddComponent<Image>();
    barBack->sprite = SpriteNamed("BarBack");
    // The negative size makes sense only together with the stretched anchors set on the next line:
    // it then means the bar's size less 6 each way, 294 by 20 inside a bar of 300 by 26.
    GameObject* fill = UiNode(w, bar, "Fill", {0, 0}, {0, 0}, {-6, -6});
    fill->GetComponent<RectTransform>()->anchorMax = {1, 1};
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->sprite = SpriteNamed("BarFill");
    fillImg->color = {0.25f, 0.85f, 0.35f, 1};
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    // Agrees with the caption written above, 120 / 150 = 0.8, so the two match even before the
    // driver's first update rewrites both.
    slider->value = 0.8f;
    Label(w, panel, "Hint", {0.5f, 1}, {0, -114}, {300, 30}, "扉へ進もう！ Gold x 25", 20,
          {0.8f, 0.9f, 1, 1}, TextAnchor::MiddleLeft);

    // A skill button whose cooldown runs round like a clock.
    GameObject* button = UiNode(w, canvasObj, "SkillButton", {1, 0}, {-140, 140}, {150, 150});
    button->AddComponent<Image>()->sprite = SpriteNamed("SkillButton");
    GameObject* icon = UiNode(w, button, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120});
    icon->AddComponent<Image>()->sprite = SpriteNamed("IconSkill");
    GameObject* cool = UiNode(w, button, "Cool", {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto* coolImg = cool->AddComponent<Image>();
    coolImg->sprite = SpriteNamed("SkillCool");
    coolImg->color = {1, 1, 1, 1};
    coolImg->fillMethod = FillMethod::Radial360;
    coolImg->fillOrigin = 2;
    // A starting value for a still picture; once the driver updates, the fill follows the game
    // clock instead.
    coolImg->fillAmount = 0.6f;
    Label(w, button, "SkillName", {0.5f, 0}, {0, -22}, {200, 34}, "防御", 26, {1, 1, 1, 1},
          TextAnchor::MiddleCenter);

    // Comes last because it needs pointers to pieces made all through the build. hpMax is not set
    // here: its default of 150 matches the caption's text.
    GameObject* driverObj = w.CreateObject("DemoDriver");
    auto* driver = driverObj->AddComponent<RenderDemoDriver>();
    driver->cooldown = coolImg;
    driver->slider = slider;
    driver->hpCaption = hpCaption;
    driver->flashing = flashing;
    driver->grass = patch;
}

}  // namespace render
