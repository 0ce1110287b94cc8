#include "testbed/scenario/ScenarioProbes.h"

#include <cmath>

#include "game/units/BulletBase.h"
#include "game/units/EffectsBase.h"
#include "game/units/UnitBace.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiSystem.h"
#include "testbed/scenario/ScenarioContext.h"
#include "testbed/scenario/ScenarioError.h"
#include "testbed/scenario/ScenarioFields.h"
#include "testbed/scenario/ScenarioTextWatch.h"

namespace game {

namespace {

using platform::Json;

Json Vector(platform::Vec3 v) {
    return platform::FieldCodec<platform::Vec3>::Write(v, platform::WriteContext{});
}

// Objects in creation order that are in play: active and not on their way out. Pooled
// projectiles and effects wait inactive, so they are left out here.
template <class C, class F>
void EachLive(ScenarioContext& ctx, F&& f) {
    // An object yields at most one C, so one that carries several is visited once.
    for (platform::GameObject* o : ctx.world().objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        if (C* c = o->GetComponent<C>()) f(*o, *c);
    }
}

// A projectile's damage and distance flown are set by its Init and its flight, not by
// content, so they are read-only properties rather than fields ("BulletBase.attack").
ScenarioFields::Property BulletValue(float BulletBase::*member) {
    ScenarioFields::Property p;
    p.has = [](const platform::Component& c) {
        return dynamic_cast<const BulletBase*>(&c) != nullptr;
    };
    // The cast is unchecked, so get may be called only on a component that has accepted.
    p.get = [member](const platform::Component& c) {
        return Json(static_cast<const BulletBase&>(c).*member);
    };
    return p;
}

// The initialiser runs for its side effect; the constant exists only to trigger the registration
// and is never read.
[[maybe_unused]] const bool kRegistered = [] {
    ScenarioFields::RegisterProperty("attack", BulletValue(&BulletBase::attack));
    ScenarioFields::RegisterProperty("dis", BulletValue(&BulletBase::dis));
    return true;
}();

}  // namespace

Json ScenarioProbes::Animator(const UnitBace& unit, const std::string& unitName,
                              const std::string& where) {
    // The unit's own animator reference wins; the component on its object is the fallback.
    const platform::Animator* a =
        unit.anim ? unit.anim : unit.gameObject().GetComponent<platform::Animator>();
    const platform::AnimatorController* c = a ? a->runtimeController() : nullptr;
    // Without an animator c is null too, so this one test covers both cases and a can be
    // dereferenced below.
    if (!c)
        throw ScenarioError(
            where, "a unit with an animator and its controller (\"" + unitName + "\" has none)");
    Json layers = Json::array();
    for (int i = 0; i < a->layerCount(); ++i) {
        const std::string& clip = a->CurrentClipName(i);
        // A layer with an empty clip name reports null instead of "".
        layers.push_back(Json{{"layer", a->GetLayerName(i)},
                              {"state", a->CurrentStateName(i)},
                              {"clip", clip.empty() ? Json() : Json(clip)},
                              {"normalizedTime", a->GetNormalizedTime(i)},
                              {"weight", a->GetLayerWeight(i)}});
    }
    Json params = Json::object();
    // The controller supplies the names and types, the animator the current values, so the getter
    // must match the declared type: a Float at 0.5 prints 0.5, a Trigger that is set prints true.
    for (const platform::AnimatorParameter& p : c->parameters) {
        switch (p.type) {
            case platform::AnimatorParameterType::Bool: params[p.name] = a->GetBool(p.name); break;
            case platform::AnimatorParameterType::Float:
                params[p.name] = a->GetFloat(p.name);
                break;
            case platform::AnimatorParameterType::Trigger:
                params[p.name] = a->IsTriggerSet(p.name);
                break;
        }
    }
    return Json{{"layers", layers}, {"parameters", params}};
}

Json ScenarioProbes::Projectiles(ScenarioContext& ctx, const UnitBace& unit) {
    Json list = Json::array();
    // Returning from the callback skips one object, not the scan: with three active projectiles of
    // this unit, one of them dead, the list has two entries.
    EachLive<BulletBase>(ctx, [&](platform::GameObject& o, BulletBase& b) {
        // A projectile that ended with destroyActive stays active in the pool.
        if (b.owner.Get() != &unit || b.beDeadNow()) return;
        list.push_back(Json{{"name", o.name()},
                            {"position", Vector(o.transform().position())},
                            {"attack", b.attack},
                            {"dis", b.dis},
                            {"hits", b.ExecutedList().size()}});
    });
    return list;
}

Json ScenarioProbes::Effects(ScenarioContext& ctx, const UnitBace& unit) {
    Json list = Json::array();
    EachLive<EffectsBase>(ctx, [&](platform::GameObject& o, EffectsBase& e) {
        // Ownership is compared by address. Unlike projectiles, effects get no further test, so
        // one whose isAble is false is still listed with that flag.
        if (e.owner.Get() != &unit) return;
        list.push_back(Json{{"name", o.name()},
                            {"position", Vector(o.transform().position())},
                            {"attack", e.attack},
                            {"hits", e.executedList.size()},
                            {"isAble", e.isAble}});
    });
    return list;
}

Json ScenarioProbes::Labels(ScenarioContext& ctx) {
    platform::UiSystem& ui = ctx.world().System<platform::UiSystem>();
    ui.Layout();
    auto tenth = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
    Json list = Json::array();
    for (const platform::UiDrawItem& item : ui.drawItems()) {
        if (item.kind != platform::UiDrawItem::Kind::Text || item.color.a <= 0) continue;
        const auto* t = static_cast<const platform::Text*>(item.graphic);
        if (t->text.empty()) continue;
        std::string path = t->gameObject().name();
        for (const platform::Node* n = t->gameObject().transform().parent(); n; n = n->parent())
            path = n->gameObject().name() + "/" + path;
        list.push_back(
            Json{{"node", path},
                 {"text", t->text},
                 {"rect", Json::array({tenth(item.rect.x), tenth(item.rect.y),
                                       tenth(item.rect.width), tenth(item.rect.height)})}});
    }
    return Json{{"labels", list}};
}

Json ScenarioProbes::Texts(ScenarioContext& ctx, const std::string& where) {
    ScenarioTextWatch* watch = ctx.world().FindSystem<ScenarioTextWatch>();
    // The runner creates the watch only when the checking pass has set plan.texts; otherwise a
    // texts probe ends here.
    if (!watch) throw ScenarioError(where, "a watch on the damage texts (the runner made none)");
    ctx.Manager("TextDamageManager", where);  // a scene without one shows no texts at all
    // Look must come before Take, so that texts started since the runner's last look are part of
    // this result.
    watch->Look();
    Json list = Json::array();
    for (const ScenarioTextWatch::Shown& s : watch->Take()) {
        list.push_back(
            Json{{"text", s.text},
                 {"color", platform::FieldCodec<platform::ColorRGBA>::Write(s.color, {})},
                 {"size", s.size},
                 {"unit", s.unit.empty() ? Json() : Json(s.unit)}});
    }
    return Json{{"texts", list}};
}

}  // namespace game
