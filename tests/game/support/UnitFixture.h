#pragma once
// A headless world with the game frame for unit tests (header-only; include it from any
// tests/game/<folder>):
//
//   UnitFixture f;                                   // world, content, game manager
//   auto* hero = f.Spawn("TestUnit", {0, 0, 0}, f.Friends());
//   auto* orc  = f.Spawn("TestUnit", {0, 0, 2}, f.Enemies());
//   orc->TakeDamage(100, hero, game::DamageType::attack);
//   f.Step(0.5f);                                    // simulated seconds, whole frames
//
// The world is seeded (same seed, same run). Content comes from the game's content folder;
// the game manager loads the "GameConf" catalog. Texts need a camera: WithCamera() adds
// one tagged "MainCamera" and a TextDamageManager; WithParty(hero) adds a party manager
// (auto modes off) whose hero that unit is. Persistent data (rune saves) goes to a scratch
// folder of the test process. Units come from the object pool and are
// initialised and put on a side as spawners do.
#include <string>

#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/ui/TextDamageManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"
#include "platform/view/Camera.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game_test {

class UnitFixture {
public:
    explicit UnitFixture(uint64_t seed = 1) : tw_(seed) {
        // Saves of a test process go to its own scratch folder, never the player's.
        platform::Files::SetPersistentDataPath(
            testing_support::UniqueTempDir("riftrooms_data").string());
        platform::Assets::EnsureDefaultContent();
        platform::GameObject* a = world().CreateObject("AudioManager");
        audio = a->AddComponent<game::AudioManager>();
        platform::GameObject* g = world().CreateObject("GameManager");
        gm = AddManager(g);
    }

    platform::World& world() { return tw_.world; }
    testing_support::TestWorld& testWorld() { return tw_; }

    game::ColliderList* Friends() { return &gm->friendsList; }
    game::ColliderList* Enemies() { return &gm->enemyList; }

    /// A unit of the template taken from the pool, placed, initialised and put on a side
    /// (side nullptr: off the field), facing lookAt (default: +z). nullptr when the template
    /// is missing or carries no unit.
    game::UnitBace* Spawn(const std::string& templateName, platform::Vec3 pos,
                          game::ColliderList* side, platform::Vec3 lookAt = {0, 0, 1e6f}) {
        platform::GameObject* prefab = platform::Assets::Get().Load(templateName);
        if (!prefab) return nullptr;
        platform::Node* n = game::PoolManager::Instance().GetObj(*prefab);
        n->SetPosition(pos);
        n->LookAt({lookAt.x, pos.y, lookAt.z});
        auto* u = n->gameObject().GetComponent<game::UnitBace>();
        if (!u) return nullptr;
        u->Init();
        u->SetGroup(side);
        return u;
    }

    /// A main camera at pos looking at target, and a damage text manager (started).
    platform::Camera* WithCamera(platform::Vec3 pos = {0, 10, -10},
                                 platform::Vec3 target = {0, 0, 0}) {
        platform::GameObject* c = world().CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition(pos);
        c->transform().LookAt(target);
        camera = c->AddComponent<platform::Camera>();
        platform::GameObject* t = world().CreateObject("TextDamageManager");
        texts = t->AddComponent<game::TextDamageManager>();
        Frames(1);  // its first frame registers it
        return camera;
    }

    /// A party manager whose hero is `hero` (it joins the friendly side and gets the player
    /// bonuses). Both auto modes are off so the hero only does what the test says.
    game::PlayerManager* WithParty(game::UnitBace* hero) {
        platform::GameObject* o = world().CreateObject("PlayerManager");
        party = o->AddComponent<game::PlayerManager>();
        party->battleAuto = false;
        party->allAuto = false;
        party->Init();
        party->SetHero(hero);
        return party;
    }

    void Step(float seconds) { tw_.Step(seconds); }
    void Frames(long n) { tw_.Frames(n); }

    game::GameManager* gm = nullptr;
    game::AudioManager* audio = nullptr;
    platform::Camera* camera = nullptr;
    game::TextDamageManager* texts = nullptr;
    game::PlayerManager* party = nullptr;

private:
    game::GameManager* AddManager(platform::GameObject* g) {
        // The scene would set _audioManager in data; here the field is set right after the
        // component is added and Init is called the way the manager would.
        auto* m = g->AddComponent<game::GameManager>();
        m->_audioManager = audio;
        audio->Init();
        return m;
    }

    testing_support::TestWorld tw_;
};

}  // namespace game_test
