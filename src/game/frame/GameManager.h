#pragma once
// The persistent game manager: combat constants, highlight colours, the six side registries
// and the catalog. One instance at a time; a later duplicate destroys its own object when
// it is created, so the first one (and its scene references) stays.
//
// Registries: the six lists are members created with the manager and never replaced, so
// units and other managers keep references (pointers) to them for the manager's lifetime.
// They hold raw pointers; units remove themselves when they die or are destroyed. Side
// membership of a unit is the presence of its collider in enemyList or friendsList.
#include <algorithm>
#include <vector>

#include "game/frame/GameConf.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/ColorRGBA.h"

namespace platform {
class Collider;
}

namespace game {

class UnitBace;
class AudioManager;
class PlayerManager;
class RuneManager;

using ColliderList = std::vector<platform::Collider*>;
using UnitList = std::vector<UnitBace*>;

/// Whether collider `c` stands on a side: in the side registry (or any collider list)
/// `list`. False when either is nullptr.
inline bool IsOnSide(const ColliderList* list, const platform::Collider* c) {
    return list && c && std::find(list->begin(), list->end(), c) != list->end();
}
inline bool IsOnSide(const ColliderList& list, const platform::Collider* c) {
    return IsOnSide(&list, c);
}

class GameManager : public platform::Component {
public:
    GameManager();
    ~GameManager() override;

    /// The manager; nullptr before the first one is created and after it is destroyed.
    static GameManager* Instance();

    /// The catalog; valid after creation (Awake).
    const game::GameConf* GameConf() const { return gameConf_; }

    // Scene references, set in the scene data.
    platform::Ref<PlayerManager> _playerManager;
    platform::Ref<RuneManager> _runeManager;
    platform::Ref<AudioManager> _audioManager;

    static constexpr float armorPara = 0.06f;
    static constexpr float minMoveSpeed = 0.2f;
    static constexpr float minAttackSpeed = 0.2f;
    static constexpr float minSkillSpeed = 0.2f;
    static constexpr float minUltimateSpeed = 0.2f;
    static constexpr float minPassiveSpeed = 0.2f;
    static constexpr float invokeLoopTime = 0.1f;
    static constexpr float bulletLoopTime = 0.03f;
    static constexpr float AiStopDis = 1.5f;
    static constexpr platform::ColorRGBA ColorNorHit{8, 8, 8, 1};
    static constexpr platform::ColorRGBA ColorIsDie{0.6f, 0.4f, 0.4f, 1};
    static constexpr platform::ColorRGBA ColorInGrass{0.5f, 0.5f, 0.5f, 1};
    static constexpr platform::ColorRGBA ColorIsLock{0.2f, 0.2f, 0.2f, 1};
    static constexpr platform::ColorRGBA ColorOutlineFriendly{0, 0.5f, 1, 1};

    ColliderList enemyList;
    ColliderList friendsList;
    UnitList enemyBaceList;
    UnitList friendsBaceList;
    ColliderList enemyBulletsList;
    ColliderList friendsBulletsList;

    /// list must be enemyList or friendsList (by identity); appends col and unit to it and
    /// to the matching unit list. Any other list: nothing. No duplicate check.
    void AddNpcList(ColliderList& list, platform::Collider* col, UnitBace* unit);
    /// Mirror of AddNpcList: removes the first occurrence of each; absent entries are fine.
    void RemoveNpcList(ColliderList& list, platform::Collider* col, UnitBace* unit);
    /// friendsBaceList for friendsList, enemyBaceList for any other list.
    UnitList& ChangeNpcList(const ColliderList& colList);
    /// Empties all six lists in place (they stay the same objects).
    void ClearAllList();

    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("_playerManager", &GameManager::_playerManager);
        f.Field("_runeManager", &GameManager::_runeManager);
        f.Field("_audioManager", &GameManager::_audioManager);
    }

private:
    const game::GameConf* gameConf_ = nullptr;
};

}  // namespace game
