#pragma once
// The adventure scene manager (one per adventure scene): wires the rooms and doors into
// the fixed room graph, places the hero, and runs the monster waves.
//
// Start (first frame): waits, retrying every 0.1 s ("ReCreat"), until the progression
// manager exists; registers; collects the rooms (children of roomGroup) and doors
// (children of doorColliderGroup) in child order; fills each room's door list from the
// graph unless the scene data did, initialises the rooms, marks the horizontal doors;
// then places the hero in a random room (fight 2 s later) and previews the first wave.
//
// Waves: GetThisSpawnEnemy draws n + 1 entries by weight (n = roomLv + 1 for the first
// four fights, then 2..4) and stands their monsters, off every side and without AI, on the
// preview points. Spawn moves them to distinct random spawn points of the current room,
// scales them by the run's progress (EnemyInit) and raises them out of the floor over 200
// steps of 0.01 s: at step 100 they join the enemy side, at step 200 their agent and AI
// start. A monster killed while rising stays where it is, without AI. A step is taken at
// most once a frame (the first frame its 0.01 s are over, before the delayed calls), so
// the rise lasts 200 frames. The rising monsters sit in slots reserved for two waves when
// the scene starts: releasing a wave mid-game allocates nothing.
//
// Pools: when the scene starts, the pool is filled with everything a fight of this scene
// takes from it (see warmCatalog), so that once the map has loaded a fixed step does not
// allocate for a monster, projectile, effect, bar or number.
//
// Content contract (checked when the adventure map is built): every room has at least as
// many spawn points and the preview stage at least as many points as the largest wave (5),
// and the wave table is not empty and weighs at least 1.
#include <vector>

#include "game/adventure/SpawnEnemDate.h"
#include "game/frame/GameConfRecords.h"
#include "game/frame/PoolWarmUp.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace platform {
class GameObject;
class Node;
}  // namespace platform

namespace game {

class DoorBace;
class FollowPlayerAdventureScene;
class RoomBace;
class UnitBace;

class AdSceneManager : public platform::Component {
public:
    ~AdSceneManager() override;

    /// The registered scene manager; nullptr when none is alive.
    static AdSceneManager* Instance();

    /// The largest wave a run draws.
    static constexpr int kMaxWave = 5;

    platform::Ref<platform::Node> roomGroup;          // scene data: rooms are its children
    std::vector<platform::Ref<RoomBace>> roomList;    // index = room number of the graph
    platform::Ref<platform::Node> doorColliderGroup;  // scene data: doors are its children
    std::vector<platform::Ref<DoorBace>> doorList;    // index = door number of the graph
    platform::Ref<platform::Node> transPort;          // scene data: the portal
    platform::GameObject* transPortObj = nullptr;     // the portal's object; inactive until shown
    platform::Ref<FollowPlayerAdventureScene> camFollow;  // the main camera's follow (Start)
    float CameraZMinRoom = 0, CameraZMaxRoom = 0;         // room mode: relative to the room centre
    float CameraZMinMap = 0, CameraZMaxMap = 0, CameraXMinMap = 0, CameraXMaxMap = 0;  // map mode
    float enemyHp = 1;                                   // factor on a spawned monster's hpMax
    float enemyAttack = 1;                               // factor on its attack
    float enemyAttackSpeed = 0.5f;                       // factor on its attack speed
    int enemyRestoreHp = 5;                              // subtracted from its HP regeneration
    int enemyRestoreMp = 5;                              // subtracted from its MP regeneration
    float enemyRoateSpeed = 3;                           // factor on its turning speed
    int enemyMoveSpeed = 100;                            // subtracted from its move stat
    std::vector<SpawnEnemDate> enemDate;                 // scene data: the wave table
    std::vector<SpawnEnemDate> enemyTypeListThis;        // the previewed wave's entries
    std::vector<platform::Ref<UnitBace>> enemyListThis;  // its monsters, parallel
    int runeExp = 0;                                     // carried only
    int countEnemyAll = 0;                               // total weight of enemDate

    // Pool warm-up when the scene loads, so a fight takes everything from the pool: every
    // monster of the wave table as many times as the largest wave, each template the
    // catalog names warmCatalog times, and the extra counts of warmPool.
    int warmCatalog = 0;
    std::vector<PoolWarm> warmPool;

    /// Size of the wave released by the last Spawn (for run records; not scene data).
    int lastWaveSize = 0;

    /// Places the hero in a random room and starts its fight 2 s later.
    void ResetRoom();
    /// Shows the portal at the current room's centre.
    void ViewTransPort();
    /// Draws and previews the next wave.
    void GetThisSpawnEnemy();
    /// Releases the previewed wave into the current room.
    void Spawn();

    void Start() override;
    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("roomGroup", &AdSceneManager::roomGroup)
            .Field("doorColliderGroup", &AdSceneManager::doorColliderGroup)
            .Field("transPort", &AdSceneManager::transPort)
            .Field("CameraZMinRoom", &AdSceneManager::CameraZMinRoom)
            .Field("CameraZMaxRoom", &AdSceneManager::CameraZMaxRoom)
            .Field("CameraZMinMap", &AdSceneManager::CameraZMinMap)
            .Field("CameraZMaxMap", &AdSceneManager::CameraZMaxMap)
            .Field("CameraXMinMap", &AdSceneManager::CameraXMinMap)
            .Field("CameraXMaxMap", &AdSceneManager::CameraXMaxMap)
            .Field("enemyHp", &AdSceneManager::enemyHp)
            .Field("enemyAttack", &AdSceneManager::enemyAttack)
            .Field("enemyAttackSpeed", &AdSceneManager::enemyAttackSpeed)
            .Field("enemyRestoreHp", &AdSceneManager::enemyRestoreHp)
            .Field("enemyRestoreMp", &AdSceneManager::enemyRestoreMp)
            .Field("enemyRoateSpeed", &AdSceneManager::enemyRoateSpeed)
            .Field("enemyMoveSpeed", &AdSceneManager::enemyMoveSpeed)
            .Field("enemDate", &AdSceneManager::enemDate)
            .Field("runeExp", &AdSceneManager::runeExp)
            .Field("warmCatalog", &AdSceneManager::warmCatalog)
            .Field("warmPool", &AdSceneManager::warmPool);
    }

private:
    void ReCreat();
    void ReleaseControls();
    void WarmPools();
    void WaitToStart();
    void PlayVoice();
    const SpawnEnemDate* CountChangSpawnEnemDate(int id) const;
    void EnemyInit(UnitBace* enemy, const SpawnEnemDate& enemyData);
    void EnemyRun(UnitBace* enemy, const SpawnEnemDate& enemyData);
    void RiseStep();
    void SetDoorOfRoom();
    void SetDoorHorV();

    std::vector<platform::Ref<platform::Node>> freePoints_;  // Spawn's working list (reserved)

    // A monster on its way up out of the floor.
    struct Rising {
        platform::Ref<UnitBace> enemy;
        SpawnEnemDate enemyData;  // handed to its AI when it has risen
        platform::Vec3 target;    // where it stands when risen
        int step = 0;             // steps taken, 0 to 200
        double due = 0;           // scaled time of its next step
        bool active = false;
    };
    std::vector<Rising> rising_;  // slots, reused; reserved in Start
};

}  // namespace game
