#include "game/frame/GameManager.h"

#include <algorithm>

#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameLayers.h"
#include "game/frame/Singleton.h"
#include "game/runes/RuneManager.h"
#include "game/units/SkillEventArgs.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace game {

RR_REGISTER_COMPONENT(GameManager);

namespace {
Singleton<GameManager> gInstance;

// Registries are walked every step by targeting and effects; room for a full wave and the
// party up front keeps the fight free of reallocations.
constexpr size_t kRegistryCapacity = 64;

// Removes one occurrence and keeps the order of the rest: {a, b, a} without a becomes {b, a}.
// Later elements shift down, so a loop that is walking the list must allow for it.
template <class V, class T>
void EraseFirst(V& v, const T& x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

GameManager::GameManager() {
    enemyList.reserve(kRegistryCapacity);
    friendsList.reserve(kRegistryCapacity);
    enemyBaceList.reserve(kRegistryCapacity);
    friendsBaceList.reserve(kRegistryCapacity);
    enemyBulletsList.reserve(kRegistryCapacity * 4);
    friendsBulletsList.reserve(kRegistryCapacity * 4);
}

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return gInstance.Get(); }

void GameManager::Awake() {
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterDestroysItself)) return;
    gameObject().DontDestroyOnLoad();
    RegisterGameLayers();

    platform::GameObject* conf = platform::Assets::Get().Load("GameConf");
    gameConf_ = conf ? conf->GetComponent<game::GameConf>() : nullptr;
    if (!gameConf_)
        throw platform::ContentError(
            "templates/GameConf.json", "GameConf",
            "a template object named \"GameConf\" carrying a GameConf component");

    CheckSkillEventTexts(platform::Assets::Get().All<platform::AnimationClip>());

    if (auto* pm = _playerManager.Get()) pm->Init();
    if (auto* rm = _runeManager.Get()) rm->Init();
    if (auto* am = _audioManager.Get()) am->Init();
}

void GameManager::AddNpcList(ColliderList& list, platform::Collider* col, UnitBace* unit) {
    // The side is told by address, so a copy of enemyList with equal contents matches neither
    // branch.
    if (&list == &enemyList) {
        enemyList.push_back(col);
        enemyBaceList.push_back(unit);
    } else if (&list == &friendsList) {
        friendsList.push_back(col);
        friendsBaceList.push_back(unit);
    }
}

void GameManager::RemoveNpcList(ColliderList& list, platform::Collider* col, UnitBace* unit) {
    if (&list == &enemyList) {
        // Each list is searched separately; their indexes stay paired only if callers remove the
        // same col and unit they added together.
        EraseFirst(enemyList, col);
        EraseFirst(enemyBaceList, unit);
    } else if (&list == &friendsList) {
        EraseFirst(friendsList, col);
        EraseFirst(friendsBaceList, unit);
    }
}

UnitList& GameManager::ChangeNpcList(const ColliderList& colList) {
    return &colList == &friendsList ? friendsBaceList : enemyBaceList;
}

void GameManager::ClearAllList() {
    // clear() keeps the capacity reserved in the constructor, so refilling the lists does not
    // start from nothing.
    enemyList.clear();
    friendsList.clear();
    enemyBaceList.clear();
    friendsBaceList.clear();
    enemyBulletsList.clear();
    friendsBulletsList.clear();
}

}  // namespace game
