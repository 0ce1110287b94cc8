/*
 * Collects how many copies of each template a fight may need and then creates the missing ones in
 * the pool. The Need functions only record asks in want_, keyed by template name, and create
 * nothing; Fill compares those counts with the pool's lists, clones the difference and prepares
 * the materials of what is parked there. All asks, and LeaveUnitsOut if it is wanted, therefore
 * have to come before Fill.
 */
#include "game/frame/PoolWarmUp.h"

#include <algorithm>

#include "game/adventure/SpawnEnemDate.h"
#include "game/frame/GameConf.h"
#include "game/frame/PoolManager.h"
#include "game/units/UnitBace.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/gfx/ModelRenderer.h"

namespace game {

void PoolWarmUp::Need(const platform::GameObject* prefab, int n) {
    if (!prefab || n <= 0) return;
    if (leaveUnits_ && prefab->GetComponent<UnitBace>()) return;
    // A new entry starts as a null template with count 0, so the first ask sets both. Asks of 3, 5
    // and 2 leave 5. Templates that share a name share one entry, and the latest one asked for is
    // the one cloned.
    auto& w = want_[prefab->name()];
    w.first = prefab;
    w.second = std::max(w.second, n);
}

// A kind listed in several waves is not multiplied: two waves of the same enemy with n = 4 ask for
// 4 copies, not 8. Entries without an enemy are skipped.
void PoolWarmUp::NeedWaves(const std::vector<SpawnEnemDate>& waves, int n) {
    for (const SpawnEnemDate& e : waves) {
        const platform::GameObject* kind = e.enemy.Get();
        if (!kind) continue;
        Need(kind, n);
        // This runs even when Need has just passed over the kind because units are left out, so
        // the bullets, effects and pickups the unit makes are still asked for.
        if (const UnitBace* u = kind->GetComponent<UnitBace>()) u->PoolNeeds(*this, n);
    }
}

void PoolWarmUp::NeedCatalog(const GameConf& c, int n) {
    // The list holds pointers, so no reference is copied, and an entry that resolves to no
    // template is ignored by Need. A template added to the catalog is not warmed until it is
    // listed here too.
    for (const TemplateRef* t : {&c.bullets.DarkFlame,
                                 &c.bullets.Arrow,
                                 &c.bullets.Fireball,
                                 &c.bullets.Bullet_Slash_red,
                                 &c.i_Effects.i_DarkFlame,
                                 &c.i_Effects.i_Slash_red,
                                 &c.o_Effects.o_DarkFlame,
                                 &c.o_Effects.o_DarkFlame_small,
                                 &c.o_Effects.o_Slash_red,
                                 &c.h_Effects.h_Slash_red,
                                 &c.h_Effects.h_Hit_blue,
                                 &c.h_Effects.h_DarkFlame,
                                 &c.effects.HpRestore,
                                 &c.effects.MpRestore,
                                 &c.effects.DeBUg,
                                 &c.effects.CoinsPickup,
                                 &c.effects.LvUp,
                                 &c.effects.SpawnMagic,
                                 &c.effects.Slash_blue,
                                 &c.effects.Slash_red,
                                 &c.effects.DarkAura,
                                 &c.effects.DarkMageUltimate,
                                 &c.effects.DarkMageUltimateBirth,
                                 &c.effects.Explosion,
                                 &c.effects.Firebust,
                                 &c.effectsItem.HpSpawn,
                                 &c.effectsItem.HPoint,
                                 &c.effectsItem.MpSpawn,
                                 &c.effectsItem.MPoint,
                                 &c.effectsKeep.DarkMageUltimateKeep,
                                 &c.buff.Slow,
                                 &c.buff.AttackUp,
                                 &c.buff.RookieNightSkill,
                                 &c.buff.RookieNightPassive,
                                 &c.buff.RookieNightUltimate,
                                 &c.buff.DarkMagePassive,
                                 &c.buff.DarkAuraSlow,
                                 &c.buff.PoisonGreen,
                                 &c.buff.FirebustSparkles,
                                 &c.Gold,
                                 &c.NpcBar,
                                 &c.NpcShadow,
                                 &c.TextDamage,
                                 &c.sounds.EFAudio})
        Need(*t, n);
}

// Filling again with the same asks adds nothing while the copies are still parked, because the
// lists already hold the asked counts.
void PoolWarmUp::Fill() {
    PoolManager& pool = PoolManager::Instance();
    platform::World& world = platform::World::Current();
    std::vector<platform::Component*> parts;
    for (const auto& [name, w] : want_) {
        const auto [prefab, count] = w;
        auto it = pool.poolDataDic.find(name);
        // Counts what is already filed under the name: with 4 parked and 6 asked for, the loop
        // makes 2. A pool that already holds more is left as it is.
        int have = it == pool.poolDataDic.end() ? 0 : static_cast<int>(it->second.size());
        for (; have < count; ++have) {
            // A fresh copy put away unused: switched off at once, and whatever its first
            // activation scheduled is called off, so it waits in the pool untouched.
            platform::GameObject* o = world.Instantiate(*prefab);
            // The name has to be set before PushObj, which picks the list and the group from it.
            o->SetName(prefab->name());
            o->SetActive(false);
            // The vector is shared by all copies to reuse its storage, so it is emptied before
            // each one.
            parts.clear();
            o->GetComponentsInChildren(parts, true);
            for (platform::Component* c : parts) c->CancelInvoke();
            pool.PushObj(&o->transform());
        }
        // Looked up again because the list may not have existed before the pushes above. Copies
        // that were parked earlier are warmed as well, and handles whose object is gone are
        // skipped.
        if (auto filled = pool.poolDataDic.find(name); filled != pool.poolDataDic.end())
            for (const auto& n : filled->second)
                if (platform::Node* node = n.Get()) WarmMaterials(node->gameObject());
    }
}

void PoolWarmUp::WarmMaterials(platform::GameObject& o) {
    std::vector<platform::ModelRenderer*> renderers;
    o.GetComponentsInChildren(renderers, true);
    // Renderers that already have their own instance are left out, so ResetMaterial does not touch
    // a material already in use.
    for (platform::ModelRenderer* r : renderers)
        if (!r->hasMaterialInstance()) {
            // Called for its side effect of creating the instance; the returned material is not
            // needed here.
            r->material();
            r->ResetMaterial();
        }
}

}  // namespace game
