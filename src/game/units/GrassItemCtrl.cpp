/*
 * Counts units in a trigger volume and fades the child blades to match. Entry and exit change the
 * count and RefreshFade picks the opacity; FadeTo then loads _fadeRoutine and takes the first
 * step, and Update takes the rest. Awake must have filled the blade and material lists first.
 */
#include "game/units/GrassItemCtrl.h"

#include "game/frame/GameLayers.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/ModelRenderer.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(GrassItemCtrl);

namespace {
platform::ModelRenderer* BladeRenderer(platform::Node* blade) {
    return blade ? blade->gameObject().GetComponentInChildren<platform::ModelRenderer>(true)
                 : nullptr;
}

// Checks the layer before the costlier component search, which also looks at parents, so the
// collider may sit on a child of the unit.
UnitBace* UnitOf(platform::Collider& other) {
    if (other.gameObject().layer() != kUnitLayer) return nullptr;
    return other.gameObject().GetComponentInParent<UnitBace>();
}
}  // namespace

GrassItemCtrl::~GrassItemCtrl() = default;

void GrassItemCtrl::Awake() {
    grassGroup = transform().parent();
    for (platform::Node* blade : transform().children()) {
        // Gives each blade a random whole-degree turn about its own Y axis.
        const float turn = static_cast<float>(platform::Random::Range(-180, 180));
        blade->SetRotation(blade->rotation() * platform::Quat::Euler({0, turn, 0}));
        platform::ModelRenderer* r = BladeRenderer(blade);
        if (r && !r->hasMaterialInstance()) {
            // Its own instance now, kept through ResetMaterial for every later fade.
            r->material();
            r->ResetMaterial();
        }
        // A blade without a renderer gets a default material, which keeps both lists at matching
        // indices.
        _materialList.push_back(r ? r->sharedMaterial : platform::Material{});
        _childList.emplace_back(blade);
    }
}

void GrassItemCtrl::OnTriggerEnter(platform::Collider& other) {
    UnitBace* u = UnitOf(other);
    if (!u) return;
    ++_unitsCountInsideGrass;
    RefreshFade();
    u->OnUnitEnterGrass(grassGroup.Get());
}

void GrassItemCtrl::OnTriggerExit(platform::Collider& other) {
    UnitBace* u = UnitOf(other);
    if (!u) return;
    --_unitsCountInsideGrass;
    RefreshFade();
    u->OnUnitExitGrass(grassGroup.Get());
}

void GrassItemCtrl::RefreshFade() {
    if (_unitsCountInsideGrass > 0)
        FadeTo(kSeeThrough, kFadeTime);
    else
        FadeTo(1, kFadeTime);
}

void GrassItemCtrl::FadeTo(float targetOpacity, float duration) {
    _fadeRoutine.running = false;
    // front() needs at least one entry; a patch without blades stays idle.
    if (_materialList.empty()) return;
    _fadeRoutine.from = _materialList.front().color;
    _fadeRoutine.target = targetOpacity;
    _fadeRoutine.duration = duration;
    _fadeRoutine.t = 0;
    _fadeRoutine.running = true;
    FadeStep();
}

void GrassItemCtrl::Update() {
    // Skips the frame in which FadeTo already stepped, so no frame advances the fade twice.
    if (_fadeRoutine.running && platform::World::Current().clock().frameCount > _fadeRoutine.frame)
        FadeStep();
}

void GrassItemCtrl::OnDisable() { _fadeRoutine.running = false; }

void GrassItemCtrl::FadeStep() {
    Fade& f = _fadeRoutine;
    f.frame = platform::World::Current().clock().frameCount;
    if (f.t >= f.duration) {
        // One frame after the last colour, as a routine leaving its loop would.
        f.running = false;
        // The exact comparison works because target is stored as given, not interpolated. A
        // see-through fade keeps its instances, since they carry the reduced alpha.
        if (f.target == 1.0f)
            for (auto& b : _childList)
                if (platform::ModelRenderer* r = BladeRenderer(b.Get())) r->ResetMaterial();
        return;
    }
    f.t += platform::Time::deltaTime();
    float k = f.duration > 0 ? f.t / f.duration : 1.0f;
    if (k < 0) k = 0;
    // The last step usually overshoots: t = 0.51 of 0.5 gives 1.02, and the clamp lands the alpha
    // on the target.
    if (k > 1) k = 1;
    platform::ColorRGBA c = f.from;
    // From alpha 1 to 0.25 over 0.5 s, t = 0.1 gives k = 0.2 and alpha 1 - 0.75 x 0.2 = 0.85.
    c.a = f.from.a + (f.target - f.from.a) * k;
    for (auto& b : _childList)
        if (platform::ModelRenderer* r = BladeRenderer(b.Get())) r->SetColor("_Color", c);
}

}  // namespace game
