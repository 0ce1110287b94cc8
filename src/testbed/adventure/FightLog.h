#pragma once
// The per-room lines of a headless adventure ("room 3: 4 monsters, 41.22 s, hero HP
// 512/1100"), shared by the adventure run and the whole-game run. Watch is called every
// frame while scene 1 runs; a fight opens when the progression manager counts a new one and
// closes when the status leaves battle (cleared unless the run is over).
#include <cstdio>
#include <ostream>

#include "game/adventure/AdModeManager.h"
#include "game/adventure/AdSceneManager.h"
#include "game/control/PlayerManager.h"
#include "game/units/UnitBace.h"

namespace testbed {

struct FightLog {
    int seenFights = 0;  // fights started so far (roomLvTotal as last seen)
    int cleared = 0;
    bool fightOpen = false;
    double fightStart = 0;
    int fightMonsters = 0;

    void Close(double now, std::ostream& out, bool won) {
        game::PlayerManager* pm = game::PlayerManager::Instance();
        game::UnitBace* h = pm ? pm->Hero() : nullptr;
        char line[160];
        std::snprintf(line, sizeof line, "room %d: %d monsters, %.2f s, hero HP %d/%d\n",
                      seenFights, fightMonsters, now - fightStart, h ? (h->hp > 0 ? h->hp : 0) : 0,
                      h ? h->hpMax : 0);
        out << line;
        if (won) ++cleared;
        fightOpen = false;
    }

    void Watch(game::AdModeManager& ad, double now, std::ostream& out) {
        if (ad.roomLvTotal > seenFights) {
            if (fightOpen) Close(now, out, true);
            seenFights = ad.roomLvTotal;
            fightOpen = true;
            fightStart = now;
            game::AdSceneManager* sm = game::AdSceneManager::Instance();
            fightMonsters = sm ? sm->lastWaveSize : 0;
        }
        const game::QuestStatus s = ad.QuestStatus();
        if (fightOpen && s != game::QuestStatus::battle)
            Close(now, out, s != game::QuestStatus::over);
    }
};

}  // namespace testbed
