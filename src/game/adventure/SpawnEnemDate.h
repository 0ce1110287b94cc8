#pragma once
// One entry of a wave table: which monster, how often it is drawn, and how its AI may use
// its skills. Entries are plain records in scene data; the AI keeps its own copy of the
// entry it was started with, so a table may change or go away while the monster lives.
#include <vector>

#include "game/frame/GameConfRecords.h"
#include "game/frame/GameEnums.h"
#include "platform/content/FieldTable.h"

namespace game {

struct SpawnEnemDate {
    TemplateRef enemy;             // the monster's template (instances come from the pool)
    int count = 1;                 // weight in the wave draw: covers `count` draw numbers
    bool isBoos = false;           // carried in the data only
    float skillColdPlus = 1;       // seconds added to every cooldown of the monster's AI
    bool attackAble = true;        // the AI may use the attack slot
    AiType attackAi = AiType::no;  // movement mode for the attack slot; no = the skill's own
    bool skillAble = false;
    AiType skillAi = AiType::no;
    bool ultimateAble = false;
    AiType ultimateAi = AiType::no;
    bool itemAble = false;
    AiType itemAi = AiType::no;
    std::vector<SkillName> addSkills;  // carried in the data only

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("enemy", &SpawnEnemDate::enemy)
            .Field("count", &SpawnEnemDate::count)
            .Field("isBoos", &SpawnEnemDate::isBoos)
            .Field("skillColdPlus", &SpawnEnemDate::skillColdPlus)
            .Field("attackAble", &SpawnEnemDate::attackAble)
            .Field("attackAi", &SpawnEnemDate::attackAi)
            .Field("skillAble", &SpawnEnemDate::skillAble)
            .Field("skillAi", &SpawnEnemDate::skillAi)
            .Field("ultimateAble", &SpawnEnemDate::ultimateAble)
            .Field("ultimateAi", &SpawnEnemDate::ultimateAi)
            .Field("itemAble", &SpawnEnemDate::itemAble)
            .Field("itemAi", &SpawnEnemDate::itemAi)
            .Field("addSkills", &SpawnEnemDate::addSkills);
    }
};

}  // namespace game
