#pragma once
// The unit fixture plus what combat tests need: the catalog entries of the knight's kit,
// small probe templates (a 1 s effect with a sphere volume, a projectile, an area burst,
// an obstacle) and helpers to place things and count hits.
#include <gtest/gtest.h>

#include <string>

#include "game/frame/GameConf.h"
#include "game/frame/PoolManager.h"
#include "game/support/UnitFixture.h"
#include "game/units/BuffBase.h"
#include "game/units/BulletBase.h"
#include "game/units/EffectsBase.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"

namespace combat_test {

/// Probe templates, added once per process.
inline void EnsureProbeTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::Assets::EnsureDefaultContent();
    platform::Assets::Get().AddTemplates(platform::Json::parse(R"([
      { "name": "ProbeEffect", "components": [
          { "type": "EffectsBase", "destroyTime": 1 },
          { "type": "SphereCollider", "isTrigger": true, "radius": 1.5 } ] },
      { "name": "ProbeBullet", "components": [
          { "type": "BulletBase" },
          { "type": "SphereCollider", "isTrigger": true, "radius": 0.3 },
          { "type": "Rigidbody", "useGravity": false, "isKinematic": true } ] },
      { "name": "ProbeBurst", "components": [
          { "type": "EffectsBase", "destroyTime": 0.5 },
          { "type": "SphereCollider", "isTrigger": true, "radius": 2.5 } ] },
      { "name": "ProbeWall", "tag": "obj", "components": [
          { "type": "BoxCollider", "size": [4, 3, 0.4], "center": [0, 1.5, 0] } ] }
    ])"),
                                         "combat-test-probes");
}

/// The catalog, with the knight's entries filled from the templates of the same name when
/// the catalog file does not list them (yet).
inline game::GameConf& Catalog(game::GameManager& gm) {
    auto& conf = const_cast<game::GameConf&>(*gm.GameConf());
    auto fill = [](game::TemplateRef& ref, const char* name) {
        if (!ref) ref = platform::Assets::Get().Load(name);
    };
    fill(conf.effects.Slash_blue, "Slash_blue");
    fill(conf.effects.Slash_red, "Slash_red");
    fill(conf.bullets.Bullet_Slash_red, "Bullet_Slash_red");
    fill(conf.i_Effects.i_Slash_red, "i_Slash_red");
    fill(conf.o_Effects.o_Slash_red, "o_Slash_red");
    fill(conf.h_Effects.h_Slash_red, "h_Slash_red");
    fill(conf.h_Effects.h_Hit_blue, "h_Hit_blue");
    fill(conf.buff.Slow, "Slow");
    fill(conf.buff.AttackUp, "AttackUp");
    fill(conf.buff.RookieNightSkill, "RookieNightSkill");
    fill(conf.buff.RookieNightPassive, "RookieNightPassive");
    fill(conf.buff.RookieNightUltimate, "RookieNightUltimate");
    fill(conf.buff.PoisonGreen, "PoisonGreen");
    fill(conf.buff.FirebustSparkles, "FirebustSparkles");
    return conf;
}

struct CombatFixture {
    game_test::UnitFixture f;
    game::GameConf* conf = nullptr;

    CombatFixture() {
        EnsureProbeTemplates();
        conf = &Catalog(*f.gm);
    }

    static platform::GameObject& Template(const char* name) {
        platform::GameObject* t = platform::Assets::Get().Load(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    /// An object of the template from the pool, at pos facing +z (or along forward).
    static platform::Node* Take(const char* name, platform::Vec3 pos,
                                platform::Vec3 forward = {0, 0, 1}) {
        platform::Node* n = game::PoolManager::Instance().GetObj(Template(name));
        n->SetPosition(pos);
        n->SetForward(forward);
        return n;
    }
    template <class C>
    static C* TakeC(const char* name, platform::Vec3 pos, platform::Vec3 forward = {0, 0, 1}) {
        return Take(name, pos, forward)->gameObject().GetComponent<C>();
    }

    /// A test unit with no dodge, no critical hits, no armour and no regeneration, so every
    /// hit costs exactly its damage.
    game::UnitBace* Unit(platform::Vec3 pos, game::ColliderList* side,
                         const char* tmpl = "TestUnit") {
        game::UnitBace* u = f.Spawn(tmpl, pos, side);
        EXPECT_NE(u, nullptr) << tmpl;
        if (!u) return nullptr;
        u->dodge = 0;
        u->critAttack = 0;
        u->armor = 0;
        u->restoreHp = 0;
        u->hpMax = u->hp = 10000;
        return u;
    }

    void Step(float s) { f.Step(s); }
};

}  // namespace combat_test
