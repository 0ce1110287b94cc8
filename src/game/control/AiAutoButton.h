#pragma once
// The two auto buttons on the HUD: full auto ("AllAuto") and auto battle ("BattleAuto"),
// each with a check mark. The buttons' click events call OnAllAuto and OnBattleAuto (wired
// in the scene data). Switching full auto on switches auto battle on; switching auto battle
// off switches full auto off. The check marks are set from the party manager's modes on the
// first frame, so a scene may start the modes either way.
//
// One instance (Instance()), registered when created; the idle takeover of the party
// manager shows the check marks through it.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace game {

class AiAutoButton : public platform::Component {
public:
    ~AiAutoButton() override;

    /// The registered buttons, or nullptr.
    static AiAutoButton* Instance();

    platform::Ref<platform::GameObject> CheckImageAll;
    platform::Ref<platform::GameObject> CheckImageBattle;

    void OnBattleAuto();
    void OnAllAuto();
    void ShowAll(bool on);
    void ShowBattle(bool on);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("CheckImageAll", &AiAutoButton::CheckImageAll)
            .Field("CheckImageBattle", &AiAutoButton::CheckImageBattle);
    }
};

}  // namespace game
