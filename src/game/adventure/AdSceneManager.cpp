#include "game/adventure/AdSceneManager.h"

#include <algorithm>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/DoorBace.h"
#include "game/adventure/RoomBace.h"
#include "game/adventure/RoomGraph.h"
#include "game/adventure/WaveDraw.h"
#include "game/ai/AiBase.h"
#include "game/control/FollowPlayerAdventureScene.h"
#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PoolWarmUp.h"
#include "game/frame/Singleton.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/view/Camera.h"

namespace game {

RR_REGISTER_COMPONENT(AdSceneManager);

namespace {
Singleton<AdSceneManager> gInstance;

// The rise: 200 steps of 0.01 s, each pulling 2 % of the way up.
constexpr float kRiseWait = 0.01f;
// Times the wait of 0.01 this is a pull of 0.02 per step. A step leaves 98 % of the remaining way,
// so about 13 % of the drop is left after step 100 and under 2 % after step 200, which the final
// placement removes.
constexpr float kRisePull = 2.0f;
constexpr int kRiseJoinStep = 100;
constexpr int kRiseEndStep = 200;
}  // namespace

AdSceneManager::~AdSceneManager() = default;

AdSceneManager* AdSceneManager::Instance() { return gInstance.Get(); }

void AdSceneManager::Start() {
    // Not before the progression manager is there: tried again a moment later.
    if (!Instance() && !AdModeManager::Instance()) {
        Invoke("ReCreat", 0.1f, &AdSceneManager::ReCreat);
        return;
    }
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterIgnored)) return;
    if (platform::Camera* cam = platform::Camera::main())
        camFollow = cam->GetComponent<FollowPlayerAdventureScene>();
    roomList.clear();
    doorList.clear();
    if (platform::Node* g = roomGroup.Get())
        for (platform::Node* c : g->children())
            roomList.emplace_back(c->gameObject().GetComponent<RoomBace>());
    if (platform::Node* g = doorColliderGroup.Get())
        for (platform::Node* c : g->children())
            doorList.emplace_back(c->gameObject().GetComponent<DoorBace>());
    SetDoorOfRoom();
    SetDoorHorV();
    transPortObj = transPort ? &transPort->gameObject() : nullptr;
    countEnemyAll += WaveDraw::CountEnemyAll(enemDate);
    enemyTypeListThis.reserve(kMaxWave);
    enemyListThis.reserve(kMaxWave);
    freePoints_.reserve(64);
    rising_.resize(2 * kMaxWave);
    WarmPools();
    ReleaseControls();
    ResetRoom();
    GetThisSpawnEnemy();
}

// Gathers the needs of the wave table, the catalog (only when warmCatalog is above 0) and the
// scene's own list, then fills once. Start calls it before the first draw takes monsters from the
// pool.
void AdSceneManager::WarmPools() {
    PoolWarmUp warm;
    warm.NeedWaves(enemDate, kMaxWave);
    if (GameManager* gm = GameManager::Instance(); gm && gm->GameConf() && warmCatalog > 0)
        warm.NeedCatalog(*gm->GameConf(), warmCatalog);
    for (const PoolWarm& w : warmPool) warm.Need(w.prefab, w.count);
    warm.Fill();
    if (PlayerManager* pm = PlayerManager::Instance())
        if (UnitBace* hero = pm->Hero()) PoolWarmUp::WarmMaterials(hero->gameObject());
}

void AdSceneManager::ReleaseControls() {
    // A finger or key held across the scene change must not keep steering or charging.
    Joystick* stick = Joystick::Instance();
    if (!stick) return;
    stick->OnPointerUp(nullptr);
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (hero) {
        const Skill* slots[] = {&hero->skills.attack, &hero->skills.skill, &hero->skills.ultimate,
                                &hero->skills.item};
        // Stick handles are numbered from 1 in the order of these slots, so slot 0, the attack, is
        // handle 1; handle 5 belongs to calling the friends. Only a skill that is being held gets
        // a release.
        for (int i = 0; i < 4; ++i)
            if (slots[i]->isKeeping)
                if (JoystickSkill* b = stick->Handle(i + 1)) b->OnPointerUp(nullptr);
    }
    if (pm && pm->callFriends.isKeeping)
        if (JoystickSkill* b = stick->Handle(5)) b->OnPointerUp(nullptr);
}

void AdSceneManager::ReCreat() {
    if (!Instance()) Start();
}

void AdSceneManager::SetDoorOfRoom() {
    for (size_t i = 0; i < roomList.size(); ++i) {
        RoomBace* room = roomList[i].Get();
        if (!room || !room->doorList.empty() || i >= static_cast<size_t>(RoomGraph::kRooms))
            continue;
        for (int d : RoomGraph::DoorsOf(static_cast<int>(i)))
            if (static_cast<size_t>(d) < doorList.size())
                room->doorList.push_back(doorList[static_cast<size_t>(d)]);
    }
    for (auto& r : roomList)
        if (RoomBace* room = r.Get()) room->Init();
}

void AdSceneManager::SetDoorHorV() {
    for (int d = 0; d < RoomGraph::kDoors && static_cast<size_t>(d) < doorList.size(); ++d)
        if (RoomGraph::Horizontal(d))
            if (DoorBace* door = doorList[static_cast<size_t>(d)].Get())
                door->horizontalDoor = true;
}

// Range leaves out its upper bound, so the list size is a valid limit for the index. The fight
// starts two seconds later, which leaves the first wave's preview on show for that time.
void AdSceneManager::ResetRoom() {
    AdModeManager* ad = AdModeManager::Instance();
    if (!ad || roomList.empty()) return;
    RoomBace* room =
        roomList[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(roomList.size())))]
            .Get();
    ad->nowRoom = room;
    PlayerManager* pm = PlayerManager::Instance();
    UnitBace* hero = pm ? pm->Hero() : nullptr;
    if (hero && room) {
        // The agent is off while the hero jumps to the room, so the placement is not made under a
        // running agent.
        if (hero->nav) hero->nav->SetEnabled(false);
        hero->transform().SetPosition(room->transform().position());
        hero->transform().SetRotation(room->transform().rotation());
        if (hero->nav) hero->nav->SetEnabled(true);
    }
    if (FollowPlayerAdventureScene* cam = camFollow.Get()) {
        cam->InRoom();
        cam->Init();
    }
    Invoke("WaitToStart", 2.0f, &AdSceneManager::WaitToStart);
}

// Goes through the setter, because questStatus already holds battle by default and only the setter
// performs the transition.
void AdSceneManager::WaitToStart() {
    if (AdModeManager* ad = AdModeManager::Instance()) ad->SetQuestStatus(QuestStatus::battle);
}

void AdSceneManager::ViewTransPort() {
    AdModeManager* ad = AdModeManager::Instance();
    if (!transPortObj) return;
    transPortObj->SetActive(true);
    if (RoomBace* room = ad ? ad->nowRoom.Get() : nullptr)
        transPort->SetPosition(room->transform().position());
}

const SpawnEnemDate* AdSceneManager::CountChangSpawnEnemDate(int id) const {
    return WaveDraw::CountChangSpawnEnemDate(enemDate, id);
}

// The loop includes n, so a wave has n + 1 monsters: two for the first fight, then three, four and
// five. From the fourth cleared fight on, n is 2 to 4, giving three to five. The monsters are
// added to the lists, which Spawn must have emptied before.
void AdSceneManager::GetThisSpawnEnemy() {
    AdModeManager* ad = AdModeManager::Instance();
    if (!ad || enemDate.empty()) return;
    const int n = ad->roomLvTotal >= 4 ? platform::Random::Range(2, 5) : ad->roomLv + 1;
    for (int i = 0; i <= n; ++i) {
        const SpawnEnemDate* e = CountChangSpawnEnemDate(platform::Random::Range(0, countEnemyAll));
        enemyTypeListThis.push_back(*e);
        const platform::GameObject* prefab = e->enemy.Get();
        UnitBace* u = nullptr;
        if (prefab) {
            platform::Node* node = PoolManager::Instance().GetObj(*prefab);
            u = node->gameObject().GetComponent<UnitBace>();
            if (u) {
                u->Init();
                // The agent stays off through the preview and the rise, and comes back on at the
                // last rise step.
                if (u->nav) u->nav->SetEnabled(false);
            }
            if (static_cast<size_t>(i) < ad->SpawnShowGroupList.size())
                if (platform::Node* p = ad->SpawnShowGroupList[static_cast<size_t>(i)].Get()) {
                    node->SetPosition(p->position());
                    node->SetRotation(p->rotation());
                }
        }
        // Added even when there is no unit, so that both lists keep the same index for the same
        // monster.
        enemyListThis.emplace_back(u);
    }
    if (UIManager* ui = UIManager::Instance())
        if (UISpawnShow* banner = ui->SpawnShowRow.Get()) banner->Show();
}

// Every monster uses up one free point, so no two share a place while points last. Without a room
// or points left, a monster rises where its preview stood. The lists are cleared only after the
// loop, because EnemyInit divides by the wave's size.
void AdSceneManager::Spawn() {
    AdModeManager* ad = AdModeManager::Instance();
    RoomBace* room = ad ? ad->nowRoom.Get() : nullptr;
    Invoke("PlayVoice", 0.1f, &AdSceneManager::PlayVoice);
    if (UIManager* ui = UIManager::Instance())
        if (UISpawnShow* banner = ui->SpawnShowRow.Get()) banner->Hide();
    lastWaveSize = static_cast<int>(enemyTypeListThis.size());
    freePoints_.clear();
    if (room) freePoints_.insert(freePoints_.end(), room->spawnList.begin(), room->spawnList.end());
    for (size_t k = 0; k < enemyTypeListThis.size(); ++k) {
        UnitBace* u = k < enemyListThis.size() ? enemyListThis[k].Get() : nullptr;
        if (!freePoints_.empty()) {
            // The last free point is never drawn while two or more remain.
            const int b = platform::Random::Range(0, static_cast<int>(freePoints_.size()) - 1);
            if (platform::Node* p = freePoints_[static_cast<size_t>(b)].Get(); p && u) {
                u->transform().SetPosition(p->position());
                u->transform().SetRotation(p->rotation());
            }
            freePoints_.erase(freePoints_.begin() + b);
        }
        if (u) EnemyInit(u, enemyTypeListThis[k]);
    }
    enemyListThis.clear();
    enemyTypeListThis.clear();
}

void AdSceneManager::PlayVoice() {
    GameManager* gm = GameManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (gm && gm->GameConf() && audio) audio->PlayEFAudio(gm->GameConf()->sounds.MagicStay);
}

// Changes the monster's values in place, so it must run once per monster; a second call would
// scale them again.
void AdSceneManager::EnemyInit(UnitBace* enemy, const SpawnEnemDate& enemyData) {
    AdModeManager* ad = AdModeManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GameConf())
        if (const platform::GameObject* fx = gm->GameConf()->effects.SpawnMagic.Get())
            PoolManager::Instance().GetObj(*fx)->SetPosition(enemy->transform().position());
    const int total = ad ? ad->roomLvTotal : 0;
    const int wave = static_cast<int>(enemyTypeListThis.size());
    if (total > 3 && wave > 0) {
        // A shared bonus split over the wave, so fewer monsters are each tougher: in fight 5 with
        // four monsters each gets 5 * 200 / 4 = 250, and in fight 8 with five each gets 320 + 1000
        // = 1320.
        int bonus = total * 200 / wave;
        if (total == 8) bonus += 1000;
        enemy->hpMax = enemy->hp = enemy->hpMax + bonus;
    }
    // The factor also scales the bonus: 500 health plus 250 at a factor of 1.5 becomes 1125. The
    // fraction is cut off.
    enemy->hpMax = enemy->hp = static_cast<int>(enemyHp * static_cast<float>(enemy->hpMax));
    enemy->attack = static_cast<int>(enemyAttack * static_cast<float>(enemy->attack));
    enemy->SetAttackSpeed(enemy->attackSpeed * enemyAttackSpeed);
    // These three are subtracted, so 0 leaves the monster unchanged, while for the multiplied
    // values 1 does.
    enemy->restoreHp -= enemyRestoreHp;
    enemy->restoreMp -= enemyRestoreMp;
    enemy->move -= enemyMoveSpeed;
    enemy->rotateSpeed *= enemyRoateSpeed;
    EnemyRun(enemy, enemyData);
}

// The present position is kept as the target before the monster is lowered by its capsule's
// height. Without a capsule it does not sink, but still waits through all the steps before its AI
// starts.
void AdSceneManager::EnemyRun(UnitBace* u, const SpawnEnemDate& enemyData) {
    Rising* slot = nullptr;
    for (Rising& r : rising_)
        if (!r.active) {
            slot = &r;
            break;
        }
    if (!slot) {
        // More monsters rising at once than two waves: a slot more (made once, kept).
        rising_.emplace_back();
        slot = &rising_.back();
    }
    slot->enemy = u;
    slot->enemyData = enemyData;
    slot->target = u->transform().position();
    slot->step = 0;
    slot->due = platform::World::Current().clock().time + kRiseWait;
    slot->active = true;
    const float drop = u->capsuleCol ? u->capsuleCol->height : 0.0f;
    u->transform().SetPosition(slot->target - platform::Vec3{0, drop, 0});
}

void AdSceneManager::Update() { RiseStep(); }

void AdSceneManager::RiseStep() {
    const double now = platform::World::Current().clock().time;
    const float pull = kRiseWait * kRisePull;
    for (Rising& r : rising_) {
        if (!r.active) continue;
        UnitBace* u = r.enemy.Get();
        // A monster that is gone or killed while rising gives its slot back and never reaches the
        // AI start.
        if (!u || u->hp <= 0) {
            r.active = false;
            continue;
        }
        if (now < r.due) continue;
        // Counted from now, not from the old due time, so a frame makes at most one step. At 60
        // frames a second the 200 steps take about 3.3 s instead of 2.
        r.due = now + kRiseWait;
        ++r.step;
        u->transform().SetPosition(platform::Vec3::Lerp(u->transform().position(), r.target, pull));
        if (r.step == kRiseJoinStep) {
            // Halfway through, the monster joins the enemy list, a hundred steps before it can
            // move by its agent and AI.
            if (GameManager* gm = GameManager::Instance()) u->SetGroup(&gm->enemyList);
            if (UnitBace* t = u->target.Get()) u->LookAtPos(t->transform().position());
        } else if (r.step == kRiseEndStep) {
            r.active = false;
            // The pull never quite reaches the target, so the monster is set on it exactly before
            // its agent is switched on.
            u->transform().SetPosition(r.target);
            if (u->nav) u->nav->SetEnabled(true);
            if (AiBase* ai = u->ai.Get()) ai->Init(&r.enemyData);
        }
    }
}

}  // namespace game
