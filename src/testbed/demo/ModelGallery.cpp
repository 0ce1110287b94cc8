#include "testbed/demo/ModelGallery.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/gfx/Sky.h"
#include "platform/view/Camera.h"

namespace render {

using namespace platform;

namespace {

ModelRenderer* Place(World& w, const ModelAsset* model, Vec3 pos, float yaw,
                     const std::string& state, float loopSeconds) {
    GameObject* o = w.CreateObject(model->name);
    o->SetLayer(8);
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles({0, yaw, 0});
    auto* r = o->AddComponent<ModelRenderer>();
    r->model = model;
    r->poseState = state;
    r->poseLength = loopSeconds;
    return r;
}

void Camera(World& w, Vec3 at, Vec3 target, ColorRGBA background) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(at);
    cam->transform().LookAt(target);
    auto* c = cam->AddComponent<platform::Camera>();
    c->fieldOfView = 40;
    c->backgroundColor = background;
}

}  // namespace

bool BuildModelShowcase(World& w, const std::string& name, const std::string& state) {
    const ModelAsset* model = Assets::Get().Find<ModelAsset>(name);
    if (!model) return false;
    const Vec3 lo = model->boundsMin, hi = model->boundsMax;
    const float size = std::max({hi.y, hi.x - lo.x, (hi.z - lo.z) * 0.8f, 0.4f});
    Camera(w, {0, size * 0.75f, -size * 2.6f}, {0, size * 0.42f, 0}, {0.30f, 0.33f, 0.38f, 1});
    w.CreateObject("Sky")->AddComponent<Sky>()->timeOfDay = 0.45f;
    Place(w, model, {0, 0, 0}, 155, state, 1.6f);
    GameObject* ground = w.CreateObject("Ground");
    ground->AddComponent<ModelRenderer>()->model = Assets::Get().Find<ModelAsset>("ground");
    return true;
}

void BuildMonsterCrowd(World& w, int count) {
    Assets& a = Assets::Get();
    std::vector<const ModelAsset*> monsters;
    for (const ModelAsset* m : a.All<ModelAsset>())
        if (m->name.rfind("monsters/", 0) == 0) monsters.push_back(m);
    std::sort(monsters.begin(), monsters.end(),
              [](const ModelAsset* x, const ModelAsset* y) { return x->name < y->name; });
    Camera(w, {0, 11.0f, -13.0f}, {0, 0.5f, 2.0f}, {0.2f, 0.2f, 0.25f, 1});
    w.CreateObject("Sky")->AddComponent<Sky>()->timeOfDay = 0.42f;
    const char* props[][2] = {{"arena/floor", ""}, {"arena/wallX", "x"}, {"arena/wallZ", "z"}};
    for (auto& p : props) {
        const ModelAsset* m = a.Find<ModelAsset>(p[0]);
        if (!m) continue;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* o = w.CreateObject(p[0]);
            Vec3 at{0, 0, 0};
            if (p[1][0] == 'x') at = {0, 0, side * 14.0f};
            if (p[1][0] == 'z') at = {side * 14.0f, 0, 0};
            o->transform().SetPosition(at);
            o->AddComponent<ModelRenderer>()->model = m;
            if (p[1][0] == 0) break;
        }
    }
    if (const ModelAsset* pillar = a.Find<ModelAsset>("arena/pillar"))
        for (Vec3 at : {Vec3{-7, 0, 7}, Vec3{7, 0, 7}, Vec3{-7, 0, -5}, Vec3{7, 0, -5}}) {
            GameObject* o = w.CreateObject("pillar");
            o->transform().SetPosition(at);
            o->AddComponent<ModelRenderer>()->model = pillar;
        }
    const char* states[] = {"idle", "run", "attack", "walk", "skill", "hit", "death", "dash"};
    for (int i = 0; i < count && !monsters.empty(); ++i) {
        const int row = i / 10, col = i % 10;
        Vec3 pos{-8.1f + 1.8f * static_cast<float>(col), 0, -2.0f + 2.0f * static_cast<float>(row)};
        ModelRenderer* r = Place(w, monsters[static_cast<size_t>(i) % monsters.size()], pos,
                                 180.0f + 20.0f * static_cast<float>(i % 5), states[i % 8],
                                 0.8f + 0.15f * static_cast<float>(i % 4));
        r->gameObject().AddComponent<BlobShadow>()->radius = 0.5f;
    }
}

}  // namespace render
