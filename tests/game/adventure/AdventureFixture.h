#pragma once
// The adventure scene (scene 1) in a seeded headless world with the knight as the hero,
// as the lobby would leave it. Both auto modes are off unless a test turns them on, so the
// hero stays where the test puts it.
//
//   AdventureFixture a;
//   a.Step(2.1f);                       // the first fight starts
//   a.KillWave();                       // every monster of the fight dies
//   a.StartFightIn(3);                  // the hero walks into room 3
//
// Every fight starts with the rune choice, which stops the game; Step takes the first
// offered rune whenever the choice is open, as a player would, so simulated time goes on
// (Frames does the same).
// Rune saves go to a scratch folder of the test process.
#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/adventure/DoorMove.h"
#include "game/adventure/RoomBace.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game_test {

class AdventureFixture {
public:
    explicit AdventureFixture(uint64_t seed = 1) : tw_(seed) {
        platform::Files::SetPersistentDataPath(
            testing_support::UniqueTempDir("riftrooms_data").string());
        platform::Assets::EnsureDefaultContent();
        world().LoadScene(1);
        party = game::PlayerManager::Instance();
        party->allAuto = party->battleAuto = false;
        const platform::GameObject* knight = platform::Assets::Get().Load("RookieNight");
        platform::Node* n = game::PoolManager::Instance().GetObj(*knight);
        hero = n->gameObject().GetComponent<game::UnitBace>();
        hero->Init();
        party->SetHero(hero);
        n->gameObject().DontDestroyOnLoad();
        Frames(1);  // the managers' first frame
        ad = game::AdModeManager::Instance();
        sm = game::AdSceneManager::Instance();
    }

    platform::World& world() { return tw_.world; }
    /// Lets game time pass with a player at the screen: the 30 s idle takeover, which would
    /// hand the hero to full auto and walk it off to the next room, never comes. An open
    /// rune choice is answered with its first row.
    void Step(float seconds) {
        const double end = world().clock().time + seconds;
        while (world().clock().time + 1e-6 < end) {
            TakeOfferedRune();
            party->noTouchTime = 0;
            tw_.Frames(1);
        }
    }
    /// Takes the first offered rune when the rune choice is open.
    void TakeOfferedRune() {
        game::UIManager* ui = game::UIManager::Instance();
        game::RuneModal* modal = ui ? ui->runeModal.Get() : nullptr;
        if (!modal || !modal->obj || !modal->obj->activeSelf() || modal->runeRowList.empty())
            return;
        if (game::RuneBaceRow* row = modal->runeRowList[0].Get()) row->OnClickInRuneChoiceCanvas();
    }
    void Frames(long n) {
        for (long i = 0; i < n; ++i) {
            TakeOfferedRune();
            tw_.Frames(1);
        }
    }

    game::GameManager* gm() const { return game::GameManager::Instance(); }
    game::RoomBace* Room(int i) const { return sm->roomList.at(static_cast<size_t>(i)).Get(); }
    game::DoorMove* Door(int i) const {
        return dynamic_cast<game::DoorMove*>(sm->doorList.at(static_cast<size_t>(i)).Get());
    }

    /// The monsters of the fight on, once they have joined the enemy side.
    std::vector<game::UnitBace*> Enemies() const { return gm()->enemyBaceList; }

    /// Lets the wave rise (it joins the enemy side halfway), then kills every monster of
    /// the enemy side and lets the death animations end.
    void KillWave() {
        Step(3.5f);
        for (int i = 0; i < 100 && static_cast<int>(Enemies().size()) < sm->lastWaveSize; ++i)
            Step(0.1f);
        for (game::UnitBace* m : Enemies()) {
            m->deathEffects.Clear();  // no last stand: this is the end of the fight
            m->TakeDamage(1e9f, nullptr, game::DamageType::no);
        }
        Step(3.0f);
    }

    /// The hero enters room i: it becomes current and its fight starts, as the door rule
    /// does when the hero walks through.
    void StartFightIn(int i) {
        ad->nowRoom = Room(i);
        ad->SetQuestStatus(game::QuestStatus::battle);
    }

    game::PlayerManager* party = nullptr;
    game::UnitBace* hero = nullptr;
    game::AdModeManager* ad = nullptr;
    game::AdSceneManager* sm = nullptr;

private:
    testing_support::TestWorld tw_;
};

}  // namespace game_test
