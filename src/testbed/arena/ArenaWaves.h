#pragma once
// The arena's fight director (a scene component of content/scenes/arena.json): places the
// hero, sends waves drawn from its weighted wave table against it and records each wave.
//
// Start: the hero is taken from the pool (heroPrafe), initialised at heroSpawn, made the
// party's hero (friendly side, player bonuses); the party manager's full auto then runs its
// AI. Waves: `waveSize` entries are drawn by weight (an entry covers `count` numbers of the
// draw), taken from the pool, scaled by the stat factors, placed at the spawn points (round
// robin, with a small ring offset when a wave has more monsters than points), put on the
// enemy side and started with their entry. A wave ends when the enemy side is empty; the
// next one follows after `wavePause` seconds until `waveLimit` waves are cleared (0: no
// limit) or the hero dies.
//
// When it is over (the limit reached or the hero dead) it shows the result on screen and,
// endDelay seconds later, asks the window to close (status 0 when the hero stands, 1 when
// it fell); headless runs stop at `finished` on their own.
//
// Every fixed step it also counts the hero's casts by watching its running skill change
// (a fixed array: the step never allocates).
#include <array>
#include <string>
#include <vector>

#include "game/adventure/SpawnEnemDate.h"
#include "game/frame/GameEnums.h"
#include "game/frame/PoolWarmUp.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace game {

class UnitBace;
struct Skill;

class ArenaWaves : public platform::Component {
public:
    /// One cleared (or lost) wave.
    struct WaveRecord {
        int index = 0;      // 1-based
        int monsters = 0;   // monsters sent
        float seconds = 0;  // from release to the last monster's death (or the hero's)
        int heroHp = 0;     // the hero's HP at the end of the wave
        int heroHpMax = 0;
        bool cleared = false;
    };

    // ---- scene data ----
    TemplateRef heroPrafe;  // the hero's template
    platform::Ref<platform::Node> heroSpawn;
    std::vector<platform::Ref<platform::Node>> spawnList;  // monster spawn points
    std::vector<SpawnEnemDate> enemDate;                   // the wave table
    int waveSize = 5;
    int waveLimit = 0;         // waves to clear; 0 = until the hero dies
    float wavePause = 2;       // s between waves
    float firstWaveDelay = 1;  // s before the first wave
    float enemyHp = 1;         // factor on a monster's maximum HP
    float enemyAttack = 1;     // factor on a monster's attack
    bool autoStart = true;     // false: the owner calls StartArena (benchmarks, tests)
    float endDelay = 6;   // s the result stays on screen before the arena asks to close; 0 = stays
    int warmCatalog = 6;  // ready copies of each catalog bullet and effect made at the start
    std::vector<PoolWarm> warmPool;  // and of these, as many as each asks (at least)

    // ---- state (read-only outside) ----
    platform::Ref<UnitBace> hero;
    std::vector<WaveRecord> records;
    bool finished = false;  // the limit was reached or the hero died
    bool heroDied = false;

    /// Places the hero (once), fills the pool with what waves of this table make besides the
    /// monsters (warmCatalog copies of each catalog bullet and effect, the scripted kinds'
    /// coins and explosions for waveSize of each kind) and schedules the first wave.
    void StartArena();
    /// Draws and releases a wave of count monsters at once (count <= 0: waveSize).
    void SpawnWave(int count);
    /// Entry for draw number id (0 <= id < total weight); the first entry when none fits.
    const SpawnEnemDate* CountChangSpawnEnemDate(int id) const;
    /// Sum of the table's weights.
    int CountEnemyAll() const;
    /// Monsters of the current wave still on the enemy side.
    int Alive() const;
    bool WaveRunning() const { return waveRunning_; }

    /// Casts of the hero's skills so far, by skill name (index = SkillName value).
    const std::array<int, 16>& HeroCasts() const { return heroCasts_; }

    /// Waves cleared so far.
    int ClearedWaves() const;
    /// The line shown once the arena is over ("The knight fell in wave 3 - 2 waves
    /// cleared"); empty while it runs.
    std::string ResultText() const;

    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("heroPrafe", &ArenaWaves::heroPrafe)
            .Field("heroSpawn", &ArenaWaves::heroSpawn)
            .Field("spawnList", &ArenaWaves::spawnList)
            .Field("enemDate", &ArenaWaves::enemDate)
            .Field("waveSize", &ArenaWaves::waveSize)
            .Field("waveLimit", &ArenaWaves::waveLimit)
            .Field("wavePause", &ArenaWaves::wavePause)
            .Field("firstWaveDelay", &ArenaWaves::firstWaveDelay)
            .Field("enemyHp", &ArenaWaves::enemyHp)
            .Field("enemyAttack", &ArenaWaves::enemyAttack)
            .Field("autoStart", &ArenaWaves::autoStart)
            .Field("endDelay", &ArenaWaves::endDelay)
            .Field("warmCatalog", &ArenaWaves::warmCatalog)
            .Field("warmPool", &ArenaWaves::warmPool);
    }

private:
    void NextWave();
    void Finish();
    void CloseArena();
    void JoinHero();
    void EndWave(bool cleared);
    void WatchHeroCasts(UnitBace& h);
    void WarmPools();

    bool started_ = false;
    bool joined_ = false;
    bool waveRunning_ = false;
    float waveStart_ = 0;
    int waveCount_ = 0;
    int waveMonsters_ = 0;
    std::array<int, 16> heroCasts_{};
    const Skill* lastRunning_ = nullptr;
    int lastStep_ = -1;
};

}  // namespace game
