#pragma once
// The lobby controller (scene 0): the three groups of units standing in the lobby, the sky
// cycle and the lobby tips. Other parts test Instance() to know that they run in the lobby:
// units do not die here, AI units walk home unless they were just hit, and full auto picks a
// hero and companions by itself and walks the hero into the portal.
//
// First frame: registers as Instance, starts the sky at a random time of day (falling
// first), makes the hero group selectable, dims the locked units, destroys the progression
// manager a finished run left behind and shows the tip box 4 s later. Every fixed step the
// time of day moves by timeSped per second and turns at 0 and 1 (overshooting by at most one
// step). Destroying the controller hides the tips.
//
// Selectable units (children of HeroGroup and, after the first hero pick, of friendsGroup)
// carry a UnitChoise, stand on the enemy side with the friendly outline and run their own AI.
// Picking takes a unit out of its group; a replaced hero or companion goes back into it.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
class Sky;
}  // namespace platform

namespace game {

class UITips;
class UnitBace;

class LobbyManager : public platform::Component {
public:
    ~LobbyManager() override;

    /// The lobby controller of the current lobby scene; nullptr outside the lobby.
    static LobbyManager* Instance();

    platform::Ref<platform::Sky> sky;
    float timeSped = 0.1f;                        // time of day per second
    bool timeWay = false;                         // true while the time of day rises
    platform::Ref<platform::Node> HeroGroup;      // parent of the selectable heroes ("HeroGroup")
    platform::Ref<platform::Node> friendsGroup;   // parent of the selectable companions
    platform::Ref<platform::Node> unitLockGroup;  // parent of the locked units
    platform::Ref<UnitBace> friend1;              // companion in the first slot
    platform::Ref<UnitBace> friend2;              // companion in the second slot
    int friendsNum = 0;                           // slot of the next picked companion (0 or 1)
    platform::Ref<platform::Node> transPort;      // the lobby's portal

    /// Puts a picked companion into slot friendsNum (alternating first, second, ...) and
    /// sends the slot's previous occupant back to the companion group.
    void SetFriends(UnitBace* unit);
    /// The first hero pick of a lobby visit: unlocks the companion group and shows the
    /// portal tip. Does nothing once there is a hero.
    void FirstClick();
    /// Shows the tip box with its default guidance (4 s after the lobby starts).
    void ShowTips();

    static constexpr const char* kPortalTip = "lobby.tips.portal";  // catalogue key
    static constexpr float kMusicVolume = 0.6f;  // the lobby's own piece, under the effects

    /// Makes a unit selectable again after it was picked: back under group, a new
    /// UnitChoise, the enemy side and the friendly outline.
    static void PutBack(UnitBace& unit, platform::Node* group);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("sky", &LobbyManager::sky)
            .Field("timeSped", &LobbyManager::timeSped)
            .Field("timeWay", &LobbyManager::timeWay)
            .Field("HeroGroup", &LobbyManager::HeroGroup)
            .Field("friendsGroup", &LobbyManager::friendsGroup)
            .Field("unitLockGroup", &LobbyManager::unitLockGroup)
            .Field("friendsNum", &LobbyManager::friendsNum)
            .Field("transPort", &LobbyManager::transPort);
    }

private:
    void DestroyOtherModeManger();
    void SetLockColor();
    void AddchoiceInAllChild(platform::Node* nowTrsGroup);
    static UITips* Tips();
};

}  // namespace game
