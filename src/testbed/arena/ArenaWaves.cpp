/*
 * Directs the arena fight: it places the hero, releases weighted random waves and records how each
 * one ends. StartArena does the one-time setup and schedules NextWave, which calls SpawnWave;
 * FixedUpdate then watches the hero and the enemy side and calls EndWave, which schedules the next
 * wave or finishes. Timed calls can still arrive after the end, so the finished flag guards them.
 * Once finished, OnGUI shows the result until CloseArena asks the application to quit.
 */
#include "testbed/arena/ArenaWaves.h"

#include <algorithm>
#include <cmath>

#include "game/adventure/WaveDraw.h"
#include "game/ai/AiBase.h"
#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PoolWarmUp.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

namespace game {

RR_REGISTER_COMPONENT(ArenaWaves);

namespace {
// Extra monsters of a crowded wave stand on rings around the spawn points.
constexpr float kRingStep = 1.2f;
constexpr float kRingMax = 3.5f;
}  // namespace

void ArenaWaves::Start() {
    if (autoStart) StartArena();
}

void ArenaWaves::StartArena() {
    // Makes a second call harmless, whether the first came from Start or from the owner.
    if (started_) return;
    started_ = true;
    // Room for 64 waves up front, so the record list does not reallocate during a fight of
    // ordinary length.
    records.reserve(64);
    PlayerManager* pm = PlayerManager::Instance();
    const platform::GameObject* prefab = heroPrafe.Get();
    // Without a template or player manager no hero joins, and FixedUpdate stays idle because
    // joined_ remains false.
    if (prefab && pm) {
        platform::Node* n = PoolManager::Instance().GetObj(*prefab);
        if (platform::Node* s = heroSpawn.Get()) {
            n->SetPosition(s->position());
            n->SetRotation(s->rotation());
        }
        if (auto* u = n->gameObject().GetComponent<UnitBace>()) {
            u->Init();
            hero = u;
            JoinHero();
        }
    }
    // Runs after the hero is placed, since it also prepares the materials of that unit.
    WarmPools();
    Invoke("NextWave", firstWaveDelay, &ArenaWaves::NextWave);
}

void ArenaWaves::WarmPools() {
    // Not the monsters (nor the scripted kinds' summons): their pools grow in the first
    // waves. A fight with reused units in place of new ones orders its contacts differently,
    // so warming them would change every seeded arena result; the bullets, effects and coins
    // leave the results as they were.
    PoolWarmUp warm;
    warm.LeaveUnitsOut();
    warm.NeedWaves(enemDate, waveSize);
    if (GameManager* gm = GameManager::Instance(); gm && gm->GameConf() && warmCatalog > 0)
        warm.NeedCatalog(*gm->GameConf(), warmCatalog);
    for (const PoolWarm& w : warmPool) warm.Need(w.prefab, w.count);
    warm.Fill();
    if (UnitBace* h = hero.Get()) PoolWarmUp::WarmMaterials(h->gameObject());
}

void ArenaWaves::JoinHero() {
    PlayerManager* pm = PlayerManager::Instance();
    if (UnitBace* h = hero.Get(); h && pm) pm->SetHero(h);
    // FixedUpdate waits for this flag, so a hero not yet placed is not mistaken for a fallen one.
    joined_ = true;
}

int ArenaWaves::CountEnemyAll() const { return WaveDraw::CountEnemyAll(enemDate); }

const SpawnEnemDate* ArenaWaves::CountChangSpawnEnemDate(int id) const {
    return WaveDraw::CountChangSpawnEnemDate(enemDate, id);
}

int ArenaWaves::Alive() const {
    GameManager* gm = GameManager::Instance();
    // Counts the whole enemy side, not just the units this wave released, so anything else that
    // joins that list keeps the wave open.
    return gm ? static_cast<int>(gm->enemyBaceList.size()) : 0;
}

void ArenaWaves::NextWave() {
    // The hero can die in the pause between waves, when this call is already scheduled.
    if (finished) return;
    SpawnWave(waveSize);
}

void ArenaWaves::SpawnWave(int count) {
    GameManager* gm = GameManager::Instance();
    if (!gm || enemDate.empty()) return;
    if (count <= 0) count = waveSize;
    const int total = CountEnemyAll();
    const size_t points = spawnList.size();
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        // Each entry owns as many draw numbers as its weight. With weights 3, 1 and 1 the total is
        // 5: numbers 0 to 2 pick the first entry, 3 the second and 4 the third.
        const SpawnEnemDate* e = CountChangSpawnEnemDate(platform::Random::Range(0, total));
        const platform::GameObject* prefab = e ? e->enemy.Get() : nullptr;
        // A failed draw is not repeated, so the wave may be smaller than count; placed holds the
        // real number.
        if (!prefab) continue;
        platform::Node* n = PoolManager::Instance().GetObj(*prefab);
        auto* u = n->gameObject().GetComponent<UnitBace>();
        if (!u) continue;
        u->Init();
        // The agent stays off while the node is moved and is switched on again at the final spot,
        // so it does not start from the old position.
        if (u->nav) u->nav->SetEnabled(false);
        platform::Vec3 pos{};
        platform::Quat rot{};
        if (points > 0) {
            const size_t p = static_cast<size_t>(i) % points;
            // With 3 points, monster 7 goes to point 1 on ring 2, while monsters 0 to 2 stand
            // exactly on their points.
            const int ring = i / static_cast<int>(points);
            if (platform::Node* s = spawnList[p].Get()) {
                pos = s->position();
                rot = s->rotation();
            }
            if (ring > 0) {
                // A spiral around the point, never wider than kRingMax, so a crowd stays
                // inside the walls; the agents spread themselves out.
                const float ang = static_cast<float>(ring) * 2.399963f;  // golden angle
                // The square root widens the spiral ever more slowly: ring 1 lies 1.2 out, ring 4
                // lies 2.4 out, and from ring 9 (3.6) the cap of 3.5 holds.
                const float r = std::min(kRingMax, kRingStep * std::sqrt(static_cast<float>(ring)));
                pos += platform::Vec3{std::sin(ang), 0, std::cos(ang)} * r;
            }
        }
        n->SetPosition(pos);
        n->SetRotation(rot);
        // Its first hit flashes it through its own material instances: made with the wave.
        PoolWarmUp::WarmMaterials(n->gameObject());
        // Scaling follows Init, so the factors apply to the initialised stats. Fractions are cut
        // off: 75 HP at a factor of 1.5 becomes 112. The monster starts at full health.
        u->hpMax = u->hp = static_cast<int>(enemyHp * static_cast<float>(u->hpMax));
        u->attack = static_cast<int>(enemyAttack * static_cast<float>(u->attack));
        u->SetGroup(&gm->enemyList);
        if (UnitBace* h = hero.Get()) u->target = h;
        if (u->nav) u->nav->SetEnabled(true);
        // The AI starts last, when stats, side, target and agent are all in place.
        if (AiBase* ai = u->ai.Get()) ai->Init(e);
        ++placed;
    }
    // An empty wave is not marked as running, so an empty enemy side is not recorded as a victory
    // over it.
    waveRunning_ = placed > 0;
    waveStart_ = platform::Time::time();
    waveMonsters_ = placed;
    // Counted at release, so the first wave's record gets index 1.
    ++waveCount_;
}

void ArenaWaves::EndWave(bool cleared) {
    waveRunning_ = false;
    WaveRecord r;
    r.index = waveCount_;
    r.monsters = waveMonsters_;
    r.seconds = platform::Time::time() - waveStart_;
    UnitBace* h = hero.Get();
    // The killing hit may take HP below zero; the record shows 0, as it does when the hero is
    // gone.
    r.heroHp = h ? std::max(0, h->hp) : 0;
    r.heroHpMax = h ? h->hpMax : 0;
    r.cleared = cleared;
    records.push_back(r);
    int clearedCount = 0;
    for (const WaveRecord& w : records) clearedCount += w.cleared ? 1 : 0;
    // A lost wave ends the arena whatever the limit. With a limit of 3 the third cleared wave ends
    // it; with 0 only a loss does.
    if (!cleared || (waveLimit > 0 && clearedCount >= waveLimit)) {
        Finish();
        return;
    }
    Invoke("NextWave", wavePause, &ArenaWaves::NextWave);
}

int ArenaWaves::ClearedWaves() const {
    int n = 0;
    for (const WaveRecord& w : records) n += w.cleared ? 1 : 0;
    return n;
}

void ArenaWaves::Finish() {
    if (finished) return;
    finished = true;
    // Without a delay nothing is scheduled, so the result stays up and the application is not
    // asked to quit.
    if (endDelay > 0) Invoke("CloseArena", endDelay, &ArenaWaves::CloseArena);
}

void ArenaWaves::CloseArena() { platform::Application::Quit(heroDied ? 1 : 0); }

std::string ArenaWaves::ResultText() const {
    if (!finished) return {};
    const int cleared = ClearedWaves();
    std::string text =
        heroDied ? "The knight fell in wave " + std::to_string(waveCount_) : "The knight stands";
    text += " - " + std::to_string(cleared) + (cleared == 1 ? " wave" : " waves") + " cleared";
    if (endDelay > 0) text += "\nThe arena closes in a few seconds (Esc closes it now)";
    return text;
}

void ArenaWaves::OnGUI() {
    if (!finished) return;
    platform::GuiStyle style;
    // The text scales with the screen: 60 at a height of 1080, and never under 18, the floor that
    // applies below 324 pixels.
    style.fontSize = std::max(18, platform::Screen::height() / 18);
    style.alignment = platform::TextAnchor::MiddleCenter;
    style.textColor =
        heroDied ? platform::ColorRGBA{1, 0.45f, 0.4f, 1} : platform::ColorRGBA{1, 0.9f, 0.4f, 1};
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    platform::Gui::Label({0, h * 0.3f, w, h * 0.25f}, ResultText(), style);
}

// Counts changes between fixed steps, not the steps a cast lasts. An attack seen moving through
// combo steps 0, 1 and 2 counts as three casts. An idle step resets the memory to null, so the
// same skill used again afterwards counts anew.
void ArenaWaves::WatchHeroCasts(UnitBace& h) {
    // A cast shows as a new running skill, or the attack's combo step moving on.
    const Skill* s = h.isSkilling ? h.runningSkill : nullptr;
    const int step = s ? s->nowNextIndex : -1;
    if (s && (s != lastRunning_ || step != lastStep_)) {
        const size_t name = static_cast<size_t>(s->skillName);
        if (name < heroCasts_.size()) ++heroCasts_[name];
    }
    lastRunning_ = s;
    lastStep_ = step;
}

void ArenaWaves::FixedUpdate() {
    if (!started_ || finished || !joined_) return;
    UnitBace* h = hero.Get();
    // Casts are read before the death check, so one begun in the hero's last step is still
    // counted.
    if (h) WatchHeroCasts(*h);
    // Only hit points tell a fall: the knight's passive holds it at 1 HP and takes it off
    // its side while it collapses, and it gets up again.
    if (!h || h->hp <= 0) {
        heroDied = true;
        // A death during a wave records that wave as lost; a death in the pause finishes without
        // adding a record.
        if (waveRunning_) {
            EndWave(false);
        } else {
            Finish();
        }
        return;
    }
    // Reached only with a living hero, so if the hero and the last monster fall in the same step,
    // the wave is lost.
    if (waveRunning_ && Alive() == 0) EndWave(true);
}

}  // namespace game
