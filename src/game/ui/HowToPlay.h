#pragma once
// The first start's how-to screen: one screen over the lobby that says how to play (the
// stick, the buttons, the runes, the auto modes) and waits for a tap before anything plays
// by itself. It holds the time scale at 0 while it shows, so neither the auto modes nor the
// lobby's units move; a tap anywhere on it dismisses it for good (recorded in the settings
// file as howToSeen) and the lobby starts as usual.
//
// It shows only when the process wants it (Settings::howToWanted, which the window turns on
// for the game itself) and the settings say it has not been dismissed yet; otherwise it
// hides itself at once and does nothing.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class HowToPlay : public platform::Component {
public:
    /// The live screen while it shows, else nullptr.
    static HowToPlay* Showing();

    platform::Ref<platform::GameObject> panel;  // the screen (dim and text; its labels are keyed)

    bool shown() const { return shown_; }
    /// Hides the screen, gives the game its time back and records the dismissal.
    void Dismiss();
    /// Button action: the tap that dismisses.
    void OnHowToDismiss();

    void Awake() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("panel", &HowToPlay::panel);
    }

private:
    bool shown_ = false;
    float resumeScale_ = 1;
};

}  // namespace game
