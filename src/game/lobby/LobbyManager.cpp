#include "game/lobby/LobbyManager.h"

#include "game/adventure/AdModeManager.h"
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameConf.h"
#include "game/frame/GameManager.h"
#include "game/frame/Singleton.h"
#include "game/lobby/UnitChoise.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITips.h"
#include "game/units/UnitBace.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/Sky.h"
#include "platform/ui/UiSystem.h"

namespace game {

RR_REGISTER_COMPONENT(LobbyManager);

namespace {
Singleton<LobbyManager> gInstance;
}

LobbyManager::~LobbyManager() = default;

LobbyManager* LobbyManager::Instance() { return gInstance.Get(); }

void LobbyManager::Start() {
    gInstance.Register(*this, SingletonRule::LaterReplaces);
    if (platform::Sky* s = sky.Get()) s->timeOfDay = platform::Random::Range(0.0f, 1.0f);
    timeWay = false;
    friendsNum = 0;
    // Lobby units stand behind the HUD's full-screen stick area; a tap on them must still
    // reach their colliders, and UnitChoise tells real HUD presses apart by counting hits.
    platform::World::Current().System<platform::UiSystem>().SetCollidersUnderControls(true);
    AddchoiceInAllChild(HeroGroup.Get());
    SetLockColor();
    DestroyOtherModeManger();
    Invoke("ShowTips", 4.0f, &LobbyManager::ShowTips);
    if (const GameManager* gm = GameManager::Instance())
        if (const GameConf* conf = gm->GameConf(); conf && conf->LobbyBGM)
            platform::World::Current().System<platform::AudioSystem>().PlayMusic(conf->LobbyBGM,
                                                                                 kMusicVolume);
}

void LobbyManager::ShowTips() {
    if (UITips* t = Tips()) t->Show();
}

// Gives nullptr when either the UI manager or its tips are absent, so callers test just one
// pointer.
UITips* LobbyManager::Tips() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->tips.Get() : nullptr;
}

void LobbyManager::OnDestroy() {
    if (Instance() == this) {
        gInstance.Unregister(*this);
        if (platform::World::HasCurrent())
            platform::World::Current().System<platform::UiSystem>().SetCollidersUnderControls(
                false);
    }
    if (UITips* t = Tips()) t->Hide();
    // The lobby's piece ends with the lobby; the adventure starts its own.
    if (platform::World::HasCurrent())
        if (auto* audio = platform::World::Current().FindSystem<platform::AudioSystem>())
            if (const GameManager* gm = GameManager::Instance())
                if (const GameConf* conf = gm->GameConf();
                    conf && conf->LobbyBGM && audio->music() == conf->LobbyBGM)
                    audio->StopMusic();
}

void LobbyManager::FixedUpdate() {
    platform::Sky* s = sky.Get();
    if (!s) return;
    const float step = platform::Time::deltaTime() * timeSped;
    if (timeWay) {
        s->timeOfDay += step;
        // The value is turned round, not clamped: at 0.999 with a step of 0.002 it reaches 1.001,
        // and the next step brings it back to 0.999.
        if (s->timeOfDay >= 1.0f) timeWay = false;
    } else {
        s->timeOfDay -= step;
        if (s->timeOfDay <= 0.0f) timeWay = true;
    }
}

void LobbyManager::FirstClick() {
    PlayerManager* pm = PlayerManager::Instance();
    if (pm && pm->Hero()) return;
    AddchoiceInAllChild(friendsGroup.Get());
    if (UITips* t = Tips()) t->Show(kPortalTip);
}

void LobbyManager::SetFriends(UnitBace* unit) {
    if (!unit) return;
    // friendsNum is passed before it flips below, so index 0 goes with friend1 and index 1 with
    // friend2 on both sides.
    if (PlayerManager* pm = PlayerManager::Instance())
        pm->SetFriendsPrafe(unit->gameObject(), friendsNum);
    UnitBace* previous = nullptr;
    // The slots alternate. Choosing A, B and C puts A in friend1 and B in friend2, then C replaces
    // A, and A is put back.
    if (friendsNum == 1) {
        previous = friend2.Get();
        friend2 = unit;
        friendsNum = 0;
    } else {
        previous = friend1.Get();
        friend1 = unit;
        friendsNum = 1;
    }
    // Choosing the unit that already fills the slot must not send it back to the group.
    if (previous && previous != unit) PutBack(*previous, friendsGroup.Get());
}

void LobbyManager::PutBack(UnitBace& unit, platform::Node* group) {
    if (group) unit.transform().SetParent(group, true);
    // The unit may still carry its UnitChoise, so one is added only if it is absent.
    if (!unit.GetComponent<UnitChoise>()) unit.gameObject().AddComponent<UnitChoise>();
    if (GameManager* gm = GameManager::Instance()) unit.SetGroup(&gm->enemyList);
    unit.SetMaterialOutLine(GameManager::ColorOutlineFriendly, true);
}

void LobbyManager::DestroyOtherModeManger() {
    if (AdModeManager* m = AdModeManager::Instance())
        platform::World::Current().Destroy(&m->gameObject());
}

// Locked units are initialised and darkened but, unlike the other two groups, get no UnitChoise
// here.
void LobbyManager::SetLockColor() {
    platform::Node* g = unitLockGroup.Get();
    if (!g) return;
    for (platform::Node* c : g->children())
        if (auto* u = c->gameObject().GetComponent<UnitBace>()) {
            u->Init();
            u->SetMaterialColor(GameManager::ColorIsLock, false);
        }
}

void LobbyManager::AddchoiceInAllChild(platform::Node* nowTrsGroup) {
    if (!nowTrsGroup) return;
    GameManager* gm = GameManager::Instance();
    // A snapshot: nothing here re-parents, but the unit callbacks may touch the hierarchy.
    const std::vector<platform::Node*> children = nowTrsGroup->children();
    for (platform::Node* c : children) {
        auto* u = c->gameObject().GetComponent<UnitBace>();
        if (!u) continue;
        u->Init();
        // Added without looking for an existing one, so this function is meant to run once for a
        // group; PutBack does check, because its unit has been through here before.
        c->gameObject().AddComponent<UnitChoise>();
        if (gm) u->SetGroup(&gm->enemyList);
        u->SetMaterialOutLine(GameManager::ColorOutlineFriendly, true);
        if (AiBase* a = u->ai.Get()) a->Init(nullptr);
    }
}

}  // namespace game
