#pragma once
// The damage numbers' test ground (content/scenes/damage_test.json): an attacker strikes a
// row of idle units standing at different distances from the camera, so the floating texts
// can be watched drifting, growing with proximity and fading in the window.
//
// Every hitEvery seconds each unit takes the next blow of a fixed cycle (kinds below); the
// units start at different places in the cycle, so all kinds show at once. One cycle gives
// each unit exactly one text of every kind:
//   Normal    an attack, no dodge, no critical hit       "-76"     orange
//   Critical  an attack that always crits                "- 115 !" red, larger font
//   Skill     a skill hit                                "-42"     cyan
//   Miss      an attack the unit always dodges           "Miss"    yellow
//   Heal      a heal                                     "+ 5"     green
// The blows go through UnitBace::TakeDamage, so texts, colours and sizes are the game's own;
// the stage only sets the rolls (dodge, critical chance, armour) so each kind is certain.
// Units are kept alive: HP is refilled when it falls below half, a lost unit comes back.
#include <array>
#include <vector>

#include "game/frame/GameConfRecords.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace game {

class UnitBace;

class DamageTestStage : public platform::Component {
public:
    enum class Blow : int { Normal = 0, Critical, Skill, Miss, Heal };
    static constexpr int kBlows = 5;
    static constexpr int kNormalDamage = 76;
    static constexpr int kCriticalBase = 77;        // times critDamage 1.5: 115
    static constexpr float kCriticalDamage = 1.5f;  // the attacker's critical factor
    static constexpr int kSkillDamage = 42;
    static constexpr int kHealAmount = 5;

    // ---- scene data ----
    TemplateRef unitPrafe;  // attacker and targets
    platform::Ref<platform::Node> attackerSpawn;
    std::vector<platform::Ref<platform::Node>> unitSpawns;
    int unitHp = 5000;
    float hitEvery = 0.3f;  // seconds between blows

    // ---- state ----
    platform::Ref<UnitBace> attacker;
    std::vector<platform::Ref<UnitBace>> units;

    void Start() override;
    void OnGUI() override;
    /// One blow to every unit (each the next of its cycle); brings back what was lost.
    void Strike();
    /// The kind the unit in slot takes on the next Strike.
    Blow NextBlow(size_t slot) const;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("unitPrafe", &DamageTestStage::unitPrafe)
            .Field("attackerSpawn", &DamageTestStage::attackerSpawn)
            .Field("unitSpawns", &DamageTestStage::unitSpawns)
            .Field("unitHp", &DamageTestStage::unitHp)
            .Field("hitEvery", &DamageTestStage::hitEvery);
    }

private:
    void SpawnAttacker();
    void SpawnUnit(size_t slot);
    void Hit(UnitBace& target, Blow blow);

    long strikes_ = 0;
};

}  // namespace game
