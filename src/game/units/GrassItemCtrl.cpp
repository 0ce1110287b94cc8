#include "game/units/GrassItemCtrl.h"

#include "game/frame/GameLayers.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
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

UnitBace* UnitOf(platform::Collider& other) {
    if (other.gameObject().layer() != kUnitLayer) return nullptr;
    return other.gameObject().GetComponentInParent<UnitBace>();
}
}  // namespace

GrassItemCtrl::~GrassItemCtrl() = default;

void GrassItemCtrl::Awake() {
    grassGroup = transform().parent();
    for (platform::Node* blade : transform().children()) {
        const float turn = static_cast<float>(platform::Random::Range(-180, 180));
        blade->SetRotation(blade->rotation() * platform::Quat::Euler({0, turn, 0}));
        platform::ModelRenderer* r = BladeRenderer(blade);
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
    if (_fadeRoutine) StopCoroutine(_fadeRoutine);
    _fadeRoutine = 0;
    _fadeRoutine = StartCoroutine(Fade(targetOpacity, duration));
}

platform::Routine GrassItemCtrl::Fade(float targetOpacity, float duration) {
    if (_materialList.empty()) co_return;
    const platform::ColorRGBA first = _materialList.front().color;
    const float start = first.a;
    float t = 0;
    while (t < duration) {
        t += platform::Time::deltaTime();
        float k = duration > 0 ? t / duration : 1.0f;
        if (k < 0) k = 0;
        if (k > 1) k = 1;
        platform::ColorRGBA c = first;
        c.a = start + (targetOpacity - start) * k;
        for (auto& b : _childList)
            if (platform::ModelRenderer* r = BladeRenderer(b.Get())) r->SetColor("_Color", c);
        co_await platform::NextFrame{};
    }
    if (targetOpacity == 1.0f)
        for (auto& b : _childList)
            if (platform::ModelRenderer* r = BladeRenderer(b.Get())) r->ResetMaterial();
}

}  // namespace game
