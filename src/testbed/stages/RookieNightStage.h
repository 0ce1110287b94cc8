#pragma once
// The knight's training ground (content/scenes/knight_test.json): the knight against idle
// dummies, driven by keys, so its combo, guard, ultimate wave and passive recovery can be
// watched in the window.
//
// Keys: Q attack (each press one step of the combo), W guard (held), E ultimate (the wave
// when charged), H every dummy strikes the knight (charges the ultimate, slows a guarding
// knight), K a lethal hit on the knight (collapse and recovery while the passive is armed,
// immortal phase, a real death during the cool-down), A / D turn the knight by 30 degrees.
// Fallen dummies and a fallen knight come back a few seconds later; the knight's mana is
// kept full so every skill can be tried again and again.
#include <string>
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
struct Skill;

class RookieNightStage : public platform::Component {
public:
    // ---- scene data ----
    TemplateRef heroPrafe;   // the knight
    TemplateRef dummyPrafe;  // the training dummies
    platform::Ref<platform::Node> heroSpawn;
    std::vector<platform::Ref<platform::Node>> dummySpawns;
    int dummyHp = 3000;

    // ---- state ----
    platform::Ref<UnitBace> hero;
    std::vector<platform::Ref<UnitBace>> dummies;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// Every second: brings back what fell and refills the knight's mana.
    void KeepStage();

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("heroPrafe", &RookieNightStage::heroPrafe)
            .Field("dummyPrafe", &RookieNightStage::dummyPrafe)
            .Field("heroSpawn", &RookieNightStage::heroSpawn)
            .Field("dummySpawns", &RookieNightStage::dummySpawns)
            .Field("dummyHp", &RookieNightStage::dummyHp);
    }

private:
    void SpawnHero();
    void SpawnDummy(size_t slot);
    void Press(Skill& skill, bool hold);
    UnitBace* NearestDummy() const;

    std::vector<float> downFor_;  // seconds each dummy has been down
    float heroDownFor_ = 0;
};

}  // namespace game
