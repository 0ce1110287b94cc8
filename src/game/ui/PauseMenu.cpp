#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/adventure/AdModeManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/Settings.h"
#include "game/frame/Singleton.h"
#include "game/lobby/LobbyManager.h"
#include "game/runes/RuneModal.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(PauseMenu);

namespace {
Singleton<PauseMenu> gInstance;

const bool kActions[] = {
    platform::UiActions::Register<PauseMenu>("OnPauseButton", &PauseMenu::OnPauseButton),
    platform::UiActions::Register<PauseMenu>("OnResume", &PauseMenu::OnResume),
    platform::UiActions::Register<PauseMenu>("OnSettings", &PauseMenu::OnSettings),
    platform::UiActions::Register<PauseMenu>("OnSettingsBack", &PauseMenu::OnSettingsBack),
    platform::UiActions::Register<PauseMenu>("OnLeaveRun", &PauseMenu::OnLeaveRun),
    platform::UiActions::Register<PauseMenu>("OnFrameCap", &PauseMenu::OnFrameCap),
    platform::UiActions::Register<PauseMenu>("OnUiScaleUp", &PauseMenu::OnUiScaleUp),
    platform::UiActions::Register<PauseMenu>("OnUiScaleDown", &PauseMenu::OnUiScaleDown),
    platform::UiActions::Register<PauseMenu>("OnDamageNumbers", &PauseMenu::OnDamageNumbers),
    platform::UiActions::Register<PauseMenu>("OnCameraShake", &PauseMenu::OnCameraShake),
    platform::UiActions::Register<PauseMenu>("OnAutoModesAtStart", &PauseMenu::OnAutoModesAtStart),
    platform::UiActions::Register<PauseMenu>("OnLanguage", &PauseMenu::OnLanguage),
};

void SetShown(const platform::Ref<platform::GameObject>& o, bool on) {
    if (platform::GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// The settings screen keeps the size it opened with: its "+" and "-" stay under the finger
// while the new UI scale shows on the screens behind it and on the next opening.
void HoldScale(const platform::Ref<platform::GameObject>& panel, bool hold) {
    platform::GameObject* g = panel.Get();
    const auto* rt = g ? g->GetComponent<platform::RectTransform>() : nullptr;
    if (platform::Canvas* c = rt ? rt->rootCanvas() : nullptr) c->HoldUserScale(hold);
}
}  // namespace

PauseMenu* PauseMenu::Instance() { return gInstance.Get(); }

bool PauseMenu::IsPaused() {
    PauseMenu* p = Instance();
    return p && p->paused_;
}

void PauseMenu::Awake() {
    (void)kActions;
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterDestroysItself)) return;
    gameObject().DontDestroyOnLoad();
    lifecycleListener_ = platform::Application::AddLifecycleListener([](platform::AppEvent e) {
        if (PauseMenu* p = Instance()) p->OnAppEvent(e);
    });
    SetShown(pausePanel, false);
    SetShown(settingsPanel, false);
}

void PauseMenu::OnDestroy() {
    if (lifecycleListener_) platform::Application::RemoveLifecycleListener(lifecycleListener_);
    lifecycleListener_ = 0;
    gInstance.Unregister(*this);
}

void PauseMenu::OnAppEvent(platform::AppEvent event) {
    // The system may end an app in the background without another word: what the player
    // changed is written now, and the game waits paused for the player to come back.
    if (event == platform::AppEvent::background) Pause();
    if (event != platform::AppEvent::foreground) FlushSettings();
}

void PauseMenu::FlushSettings() {
    if (!settingsDirty_) return;
    Settings::SaveCurrent();
    settingsDirty_ = false;
}

void PauseMenu::Pause() {
    // A second pause would read the scale of 0 set by the first and store it, and Resume would
    // then leave the game frozen.
    if (paused_) return;
    paused_ = true;
    resumeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0);
    // Leaving is for a run in progress; the lobby has nothing to leave.
    SetShown(leaveButton,
             AdModeManager::Instance() != nullptr && LobbyManager::Instance() == nullptr);
    SetShown(settingsPanel, false);
    SetShown(pausePanel, true);
}

void PauseMenu::Resume() {
    if (!paused_) return;
    FlushSettings();
    paused_ = false;
    SetShown(pausePanel, false);
    SetShown(settingsPanel, false);
    HoldScale(settingsPanel, false);
    platform::Time::SetTimeScale(resumeScale_);
}

void PauseMenu::LeaveRun() {
    Resume();
    // An open rune choice closes with the run: left up, its empty panel would stand over
    // the lobby, and with auto battle on it would pick a leftover rune there.
    if (UIManager* ui = UIManager::Instance())
        if (RuneModal* choice = ui->runeModal.Get()) {
            choice->Hide();
            choice->ClearRune();
        }
    // A rune choice left open has nothing to wait for any more.
    platform::Time::SetTimeScale(1);
    // A hero walking out of a run in progress leaves play as it does after a clear: the pool
    // keeps it across the scene load, and left alive it would stand in the lobby beside the
    // lobby's own. After a clear the end screen does this itself; after a defeat it is dead.
    const AdModeManager* ad = AdModeManager::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    if (ad && pm && ad->QuestStatus() != QuestStatus::clear &&
        ad->QuestStatus() != QuestStatus::over)
        if (UnitBace* hero = pm->Hero(); hero && hero->gameObject().activeInHierarchy()) {
            hero->DeathAnimeSet();
            hero->DeathExit();
            hero->DestroyByPool();
            pm->SetHero(nullptr);
        }
    UIManager* ui = UIManager::Instance();
    if (UIGameOver* end = ui ? ui->gameOverModal.Get() : nullptr) end->LoadScene();
}

void PauseMenu::Update() {
    using platform::Key;
    const bool focused = platform::Application::isFocused();
    if (wasFocused_ && !focused) Pause();
    wasFocused_ = focused;
    if (platform::Input::GetKeyDown(Key::Escape) || platform::Input::GetKeyDown(Key::P) ||
        platform::Input::GetKeyDown(Key::Back)) {
        if (!paused_) {
            Pause();
        } else if (settingsPanel && settingsPanel->activeSelf()) {
            OnSettingsBack();  // back steps out of the settings screen first
        } else {
            Resume();
        }
    }
    if (!paused_) return;
    // Hold the pause: whatever set the scale meanwhile decides only what Resume restores.
    if (platform::Time::timeScale() != 0) {
        resumeScale_ = platform::Time::timeScale();
        platform::Time::SetTimeScale(0);
    }
    if (settingsPanel && settingsPanel->activeSelf()) {
        if (shownLanguage_ != platform::Lang::revision()) ShowSettings();
        GameSettings& s = Settings::Current();
        const platform::Slider* m = musicSlider.Get();
        const platform::Slider* e = effectsSlider.Get();
        if ((m && m->value != s.musicVolume) || (e && e->value != s.effectsVolume)) {
            if (m) s.musicVolume = m->value;
            if (e) s.effectsVolume = e->value;
            Changed();
        }
    }
}

void PauseMenu::ShowSettings() {
    const GameSettings& s = Settings::Current();
    if (platform::Slider* m = musicSlider.Get()) m->SetValue(s.musicVolume);
    if (platform::Slider* e = effectsSlider.Get()) e->SetValue(s.effectsVolume);
    using platform::NumberText;
    using platform::TextBuf;
    if (platform::Text* t = frameCapText.Get()) {
        TextBuf n;
        NumberText::Int(n, s.frameCap == 30 ? 30 : 60);
        platform::Lang::Format(t->text, "settings.frameCap.value", {n});
    }
    if (platform::Text* t = uiScaleText.Get()) {
        TextBuf n;
        NumberText::Percent(n, std::lround(s.uiScale * 100.0f));
        t->text.assign(n.view());
    }
    auto onOff = [](platform::Text* t, bool on) {
        if (t) t->text = platform::Lang::Text(on ? "settings.on" : "settings.off");
    };
    onOff(damageNumbersText.Get(), s.damageNumbers);
    onOff(cameraShakeText.Get(), s.cameraShake);
    onOff(autoModesText.Get(), s.autoModesAtStart);
    if (platform::Text* t = languageText.Get()) {
        const platform::LangCatalog* c = platform::Lang::Catalog(platform::Lang::current());
        t->text = c ? c->displayName : platform::Lang::current();
    }
    shownLanguage_ = platform::Lang::revision();
}

// Call after editing Settings::Current(). Writing the file is put off, so dragging a slider does
// not save on every frame.
void PauseMenu::Changed() {
    Settings::Apply(Settings::Current());
    settingsDirty_ = true;
    ShowSettings();
}

void PauseMenu::OnPauseButton() {
    if (paused_)
        Resume();
    else
        Pause();
}

void PauseMenu::OnResume() { Resume(); }

void PauseMenu::OnSettings() {
    if (!paused_) Pause();
    ShowSettings();
    SetShown(pausePanel, false);
    SetShown(settingsPanel, true);
    HoldScale(settingsPanel, true);
}

void PauseMenu::OnSettingsBack() {
    FlushSettings();
    SetShown(settingsPanel, false);
    HoldScale(settingsPanel, false);
    SetShown(pausePanel, paused_);
}

void PauseMenu::OnLeaveRun() { LeaveRun(); }

void PauseMenu::OnFrameCap() {
    GameSettings& s = Settings::Current();
    s.frameCap = s.frameCap == 30 ? 60 : 30;
    Changed();
}

void PauseMenu::OnUiScaleUp() {
    GameSettings& s = Settings::Current();
    // A step that would pass the limit lands on it, and further presses stay there.
    s.uiScale = std::fmin(Settings::kMaxUiScale, s.uiScale + kUiScaleStep);
    Changed();
}

void PauseMenu::OnUiScaleDown() {
    GameSettings& s = Settings::Current();
    s.uiScale = std::fmax(Settings::kMinUiScale, s.uiScale - kUiScaleStep);
    Changed();
}

void PauseMenu::OnLanguage() {
    // The next catalogue after the one in use, round to the first.
    const std::vector<std::string> codes = platform::Lang::Available();
    if (codes.empty()) return;
    auto it = std::find(codes.begin(), codes.end(), platform::Lang::current());
    const std::string& next = it == codes.end() || ++it == codes.end() ? codes.front() : *it;
    Settings::Current().language = next;
    Settings::ClearLanguageOverride();
    Changed();
}

void PauseMenu::OnDamageNumbers() {
    GameSettings& s = Settings::Current();
    s.damageNumbers = !s.damageNumbers;
    Changed();
}

void PauseMenu::OnCameraShake() {
    GameSettings& s = Settings::Current();
    s.cameraShake = !s.cameraShake;
    Changed();
}

// Takes effect at the next start: the auto modes of this session stay as they are.
void PauseMenu::OnAutoModesAtStart() {
    GameSettings& s = Settings::Current();
    s.autoModesAtStart = !s.autoModesAtStart;
    Changed();
}

}  // namespace game
