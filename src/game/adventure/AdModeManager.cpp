#include "game/adventure/AdModeManager.h"

#include "game/adventure/AdSceneManager.h"
#include "game/adventure/RoomBace.h"
#include "game/control/FollowPlayerAdventureScene.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/Singleton.h"
#include "game/lobby/RunSeed.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(AdModeManager);

namespace {
Singleton<AdModeManager> gInstance;
constexpr int kRunFights = 8;      // fights that win a run
constexpr int kStretchFights = 4;  // fights between two portals

FollowPlayerAdventureScene* Camera() {
    AdSceneManager* sm = AdSceneManager::Instance();
    return sm ? sm->camFollow.Get() : nullptr;
}
}  // namespace

AdModeManager::~AdModeManager() = default;

AdModeManager* AdModeManager::Instance() { return gInstance.Get(); }

void AdModeManager::Start() {
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterDestroysItself)) return;
    obj = &gameObject();
    obj->DontDestroyOnLoad();
    HeroCheck();
    BeginRecord();
    if (platform::Node* g = SpawnShowGroup.Get())
        for (platform::Node* c : g->children()) SpawnShowGroupList.emplace_back(c);
}

// A hero already in the party is kept. Otherwise the remembered heroPrafe is taken from the pool,
// and only without one does the catalog supply a new object. Wherever it first stands, ResetRoom
// of the scene manager later moves it into the starting room.
void AdModeManager::HeroCheck() {
    PlayerManager* pm = PlayerManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!pm || pm->Hero()) return;
    platform::GameObject* o = nullptr;
    if (const platform::GameObject* remembered = pm->heroPrafe.Get()) {
        o = &PoolManager::Instance().GetObj(*remembered)->gameObject();
    } else {
        const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
        if (!conf || conf->heroList.empty()) return;
        // The second hero of the catalog; a catalog with one hero gives that one.
        const platform::GameObject* prefab =
            (conf->heroList.size() > 1 ? conf->heroList[1] : conf->heroList[0]).Get();
        if (!prefab) return;
        o = platform::World::Current().Instantiate(*prefab, transform().position(),
                                                   transform().rotation());
    }
    auto* u = o->GetComponent<UnitBace>();
    if (!u) return;
    u->Init();
    pm->SetHero(u);
    o->DontDestroyOnLoad();
    for (Skill* s : {&u->skills.attack, &u->skills.skill, &u->skills.ultimate, &u->skills.item})
        s->nowCoolTime = s->coolTime;
}

void AdModeManager::BeginRecord() {
    // The companions the party may summon: the kinds of the lobby's picks.
    const UnitName* kinds[2] = {nullptr, nullptr};
    UnitName names[2] = {};
    if (PlayerManager* pm = PlayerManager::Instance()) {
        const platform::Ref<platform::GameObject>* picks[2] = {&pm->friendPrafe1,
                                                               &pm->friendPrafe2};
        for (int i = 0; i < 2; ++i)
            if (const platform::GameObject* t = picks[i]->Get())
                if (const UnitBace* u = t->GetComponent<UnitBace>()) {
                    names[i] = u->unitName;
                    kinds[i] = &names[i];
                }
    }
    record.Begin(platform::Time::time(), kinds[0], kinds[1]);
}

void AdModeManager::SetQuestStatus(game::QuestStatus value) {
    questStatus = value;
    if (value == game::QuestStatus::battle)
        ToBattle();
    else if (value == game::QuestStatus::next)
        ToNext();
}

void AdModeManager::ToBattle() {
    ++roomLv;
    ++roomLvTotal;
    record.FightStart(platform::Time::time());
    if (FollowPlayerAdventureScene* cam = Camera()) cam->InRoom();
    RuneAdd();
    if (RoomBace* c = clearRoom.Get()) c->CloseDoor();
    if (RoomBace* r = nowRoom.Get()) r->AbleItems();
    if (PlayerManager* pm = PlayerManager::Instance()) pm->FriendsFllowHero();
    if (AdSceneManager* sm = AdSceneManager::Instance()) {
        sm->Spawn();
        record.FightMonsters(sm->lastWaveSize);
    }
}

void AdModeManager::ToNext() {
    record.FightEnd(platform::Time::time(), true);
    RoomBace* room = nowRoom.Get();
    clearRoom = room;
    if (room) room->DisableItems();
    if (roomLvTotal == kRunFights) {
        GameOver(true);
        return;
    }
    AdSceneManager* sm = AdSceneManager::Instance();
    if (sm) sm->GetThisSpawnEnemy();
    if (roomLv == kStretchFights) {
        roomLv = 0;
        if (sm) sm->ViewTransPort();
    } else {
        if (FollowPlayerAdventureScene* cam = Camera()) cam->InMap();
        if (room) room->OpenDoor();
    }
}

void AdModeManager::RuneAdd() {
    if (RuneManager* rm = RuneManager::Instance()) rm->InitDicRunesCanAdd();
    ModalRuneShow();
}

void AdModeManager::ModalRuneShow() {
    UIManager* ui = UIManager::Instance();
    if (RuneModal* modal = ui ? ui->runeModal.Get() : nullptr) {
        modal->Show();
        modal->AddRune();
    }
}

void AdModeManager::Next() { SetQuestStatus(game::QuestStatus::next); }

void AdModeManager::NoteRunEnd(RunHistoryEntry::Result result) {
    // Only runs that came through the lobby's portal: the tools' scenes start inside the
    // adventure and are nobody's history.
    if (!RunSeed::inRun()) return;
    RunSeed::EndRun();
    RunHistoryEntry e;
    e.result = result;
    if (const PlayerManager* pm = PlayerManager::Instance()) {
        if (const platform::GameObject* h = pm->heroPrafe.Get()) e.hero = h->name();
        for (const platform::Ref<platform::GameObject>* c : {&pm->friendPrafe1, &pm->friendPrafe2})
            if (const platform::GameObject* g = c->Get()) e.companions.push_back(g->name());
    }
    e.rooms = record.cleared;
    const float end = record.ended ? record.endTime : platform::Time::time();
    e.gameSeconds = record.active || record.ended ? end - record.startTime : 0;
    e.ended = platform::WallClock::Now();
    e.seeded = RunSeed::runSeeded();
    e.seed = RunSeed::runSeed();
    e.replay = RunHistory::currentReplay();
    RunHistory::Record(e);
}

void AdModeManager::GameOver(bool isClear) {
    if (!isClear) record.FightEnd(platform::Time::time(), false);
    record.End(platform::Time::time(), isClear);
    SetQuestStatus(isClear ? game::QuestStatus::clear : game::QuestStatus::over);
    NoteRunEnd(isClear ? RunHistoryEntry::Result::clear : RunHistoryEntry::Result::over);
    if (UIManager* ui = UIManager::Instance()) ui->GameOver(isClear);
}

}  // namespace game
