#pragma once
// The pause screen and the settings screen: a persistent overlay created with scene 0.
//
// Pausing: Escape, P, the phone's back key or the HUD's pause button toggle it, and losing
// the window focus pauses by itself (coming back leaves the game paused until the player
// resumes). Pausing sets the time scale to 0, the same mechanism as the rune choice; the
// scale in force before the pause is what Resume restores, so closing the pause screen during
// a rune choice leaves the choice paused. While the screen is up the scale is held at 0: a
// choice that ends meanwhile only changes what Resume restores.
//
// The pause screen offers resume, settings and, inside a run, leaving the run (back to the
// lobby, as the end screen does, without keeping a rune). The settings screen changes the
// music and effects volume, the frame cap (30 or 60), the UI scale, the damage numbers, the
// screen shake of big hits, whether the auto modes are on when the game starts and the
// language (each press goes to the next catalogue); each change takes effect at once and the
// file is written when the screen closes.
//
// The app leaving the screen (a phone's home key, a minimised or unfocused window) pauses the
// game the same way and writes settings changed on the settings screen at once; so does the
// system ending the app or running short of memory. Coming back leaves the game paused.
//
// Only one exists: a later copy (the next lobby visit) destroys its own object.
#include "platform/content/FieldTable.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform

namespace game {

class PauseMenu : public platform::Component {
public:
    static constexpr float kUiScaleStep = 0.25f;

    /// The live pause screen, or nullptr.
    static PauseMenu* Instance();
    /// Whether a live pause screen has the game paused (other screens' countdowns wait).
    static bool IsPaused();

    platform::Ref<platform::GameObject> pauseButton;    // the HUD button
    platform::Ref<platform::GameObject> pausePanel;     // the pause screen
    platform::Ref<platform::GameObject> leaveButton;    // shown inside a run only
    platform::Ref<platform::GameObject> settingsPanel;  // the settings screen
    platform::Ref<platform::Slider> musicSlider;        // 0..1
    platform::Ref<platform::Slider> effectsSlider;      // 0..1
    platform::Ref<platform::Text> frameCapText;
    platform::Ref<platform::Text> uiScaleText;
    platform::Ref<platform::Text> damageNumbersText;
    platform::Ref<platform::Text> cameraShakeText;
    platform::Ref<platform::Text> autoModesText;
    platform::Ref<platform::Text> languageText;  // the language's own name

    bool paused() const { return paused_; }
    /// The time scale Resume will restore.
    float resumeScale() const { return resumeScale_; }

    void Pause();
    void Resume();
    /// Writes the settings if the settings screen changed them since they were last written.
    void FlushSettings();
    /// Resumes and ends the run: the same way out as the end screen, to the lobby.
    void LeaveRun();

    // Button actions (content wires them by name).
    void OnPauseButton();
    void OnResume();
    void OnSettings();
    void OnSettingsBack();
    void OnLeaveRun();
    void OnFrameCap();
    void OnUiScaleUp();
    void OnUiScaleDown();
    void OnDamageNumbers();
    void OnCameraShake();
    void OnAutoModesAtStart();
    void OnLanguage();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("pauseButton", &PauseMenu::pauseButton)
            .Field("pausePanel", &PauseMenu::pausePanel)
            .Field("leaveButton", &PauseMenu::leaveButton)
            .Field("settingsPanel", &PauseMenu::settingsPanel)
            .Field("musicSlider", &PauseMenu::musicSlider)
            .Field("effectsSlider", &PauseMenu::effectsSlider)
            .Field("frameCapText", &PauseMenu::frameCapText)
            .Field("uiScaleText", &PauseMenu::uiScaleText)
            .Field("damageNumbersText", &PauseMenu::damageNumbersText)
            .Field("cameraShakeText", &PauseMenu::cameraShakeText)
            .Field("autoModesText", &PauseMenu::autoModesText)
            .Field("languageText", &PauseMenu::languageText);
    }

private:
    void ShowSettings();
    void Changed();

    void OnAppEvent(platform::AppEvent event);

    int lifecycleListener_ = 0;
    bool paused_ = false;
    float resumeScale_ = 1;
    bool wasFocused_ = true;
    bool settingsDirty_ = false;
    unsigned shownLanguage_ = 0;  // Lang::revision() the settings texts were written in
};

}  // namespace game
