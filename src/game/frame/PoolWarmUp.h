#pragma once
// Filling the pool before a fight: what the fights of a wave table can take from the pool is
// made up front (switched off at once), so that no fixed step of the fight clones a template.
//
// Asks add up by template: each template ends with the largest count asked for it. Fill makes
// the copies in template-name order, so a run makes them in the same order every time, and
// draws nothing from the random stream.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/GameConfRecords.h"
#include "platform/content/FieldTable.h"

namespace platform {
class GameObject;
}

namespace game {

class GameConf;
struct SpawnEnemDate;

/// How many ready copies of a template the pool should hold once a scene has loaded.
struct PoolWarm {
    TemplateRef prefab;
    int count = 1;
    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("prefab", &PoolWarm::prefab).Field("count", &PoolWarm::count);
    }
};

class PoolWarmUp {
public:
    /// From now on, asks for templates that carry a unit (monster kinds, summons) are passed
    /// over: only the bullets, effects and pickups are made.
    void LeaveUnitsOut() { leaveUnits_ = true; }

    /// At least n ready copies of prefab (none: nothing).
    void Need(const platform::GameObject* prefab, int n);
    void Need(const TemplateRef& t, int n) { Need(t.Get(), n); }
    /// Every monster kind of the table n times, and what n of each kind make by themselves
    /// (UnitBace::PoolNeeds: coins, explosions, summons).
    void NeedWaves(const std::vector<SpawnEnemDate>& waves, int n);
    /// The catalog's bullets, effects, buffs, bars, shadows, damage texts and sound players,
    /// n each.
    void NeedCatalog(const GameConf& conf, int n);

    /// Tops every asked pool up to its count, then gives the renderers of every pooled copy
    /// their own material instances (a hit flashes a unit through them; made now, a flash
    /// costs nothing).
    void Fill();

    /// Makes the material instances of o's renderers that a flash would make.
    static void WarmMaterials(platform::GameObject& o);

private:
    std::map<std::string, std::pair<const platform::GameObject*, int>> want_;
    bool leaveUnits_ = false;
};

}  // namespace game
