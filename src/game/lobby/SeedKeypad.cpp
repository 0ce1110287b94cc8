#include "game/lobby/SeedKeypad.h"

#include "game/lobby/LobbyManager.h"
#include "game/lobby/RunHistoryScreen.h"
#include "game/lobby/RunSeed.h"
#include "game/lobby/SeedCode.h"
#include "game/ui/HowToPlay.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(SeedKeypad);

namespace {
platform::Ref<SeedKeypad> gShowing;
long gClosedFrame = -1;

const bool kActions[] = {
    platform::UiActions::Register<SeedKeypad>("OnSeedOpen", &SeedKeypad::OnSeedOpen),
    platform::UiActions::Register<SeedKeypad>("OnSeedDelete", &SeedKeypad::OnSeedDelete),
    platform::UiActions::Register<SeedKeypad>("OnSeedConfirm", &SeedKeypad::OnSeedConfirm),
    platform::UiActions::Register<SeedKeypad>("OnSeedCancel", &SeedKeypad::OnSeedCancel),
    platform::UiActions::Register<SeedKeypad>("OnSeedNone", &SeedKeypad::OnSeedNone),
    platform::UiActions::Register<SeedKeypad>("OnDaily", &SeedKeypad::OnDaily),
};

void SetShown(const platform::Ref<platform::GameObject>& o, bool on) {
    if (platform::GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

SeedKeypad* SeedKeypad::Showing() { return gShowing.Get(); }

bool SeedKeypad::OwnsKeys() {
    return gShowing.Get() || gClosedFrame == platform::Time::frameCount();
}

void SeedKeypad::Awake() {
    (void)kActions;
    SetShown(panel, false);
    ShowChosen();
}

void SeedKeypad::OnDestroy() {
    if (gShowing.Get() == this) gShowing.Reset();
    hold_.Release();
}

void SeedKeypad::Open() {
    if (shown_) return;
    shown_ = true;
    gShowing = this;
    // A code chosen before comes back to be changed; the daily seed is not typed.
    entry_ = RunSeed::chosen() && RunSeed::chosenOrigin() == RunSeed::Origin::code
                 ? SeedCode::Symbols(RunSeed::chosenSeed())
                 : std::string();
    hold_.Hold();
    SetShown(panel, true);
    SetShown(lobbyButtons, false);
    ShowEntry();
    Say(platform::Lang::Text("seed.hint"));
}

void SeedKeypad::Close() {
    if (!shown_) return;
    shown_ = false;
    if (gShowing.Get() == this) gShowing.Reset();
    gClosedFrame = platform::Time::frameCount();
    SetShown(panel, false);
    hold_.Release();
    ShowChosen();
}

void SeedKeypad::Type(char c) {
    if (!shown_) return;
    const int v = SeedCode::SymbolValue(c);
    if (v < 0) {
        const char shown[2] = {c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c, 0};
        std::string s;
        platform::Lang::Format(s, "seed.error.symbol", {shown});
        Say(s);
        return;
    }
    if (entry_.size() >= static_cast<size_t>(SeedCode::kSymbols)) return;
    entry_ += SeedCode::kAlphabet[static_cast<size_t>(v)];
    ShowEntry();
    Say(platform::Lang::Text("seed.hint"));
}

void SeedKeypad::Delete() {
    if (!shown_ || entry_.empty()) return;
    entry_.pop_back();
    ShowEntry();
    Say(platform::Lang::Text("seed.hint"));
}

void SeedKeypad::Confirm() {
    if (!shown_) return;
    SeedCode::Error e = SeedCode::Error::none;
    const std::optional<uint64_t> seed = SeedCode::Decode(entry_, &e);
    if (!seed) {
        std::string s;
        if (e == SeedCode::Error::tooShort || e == SeedCode::Error::empty) {
            platform::TextBuf n;
            platform::NumberText::Int(n, SeedCode::kSymbols - static_cast<int>(entry_.size()));
            platform::Lang::Format(s, "seed.error.short", {n.view()});
        } else {
            s = platform::Lang::Text("seed.error.check");
        }
        Say(s);
        return;
    }
    RunSeed::Choose(*seed, RunSeed::Origin::code);
    Close();
}

void SeedKeypad::ShowEntry() {
    platform::Text* t = entryText.Get();
    if (!t) return;
    // Typed symbols, then a dot for each one still to come, split as codes are shown.
    std::string s;
    for (int i = 0; i < SeedCode::kSymbols; ++i) {
        if (i == 4) s += '-';
        s += i < static_cast<int>(entry_.size()) ? entry_[static_cast<size_t>(i)] : '.';
    }
    t->text = s;
}

void SeedKeypad::Say(const std::string& text) {
    if (platform::Text* t = messageText.Get()) t->text = text;
}

void SeedKeypad::ShowChosen() {
    platform::Text* t = chosenText.Get();
    const bool chosen = RunSeed::chosen();
    const uint64_t seed =
        RunSeed::chosenSeed() * 4 + static_cast<uint64_t>(RunSeed::chosenOrigin());
    if (t && (chosen != shownChosen_ || seed != shownSeed_ ||
              shownLanguage_ != platform::Lang::revision())) {
        if (!chosen)
            t->text.clear();
        else
            platform::Lang::Format(t->text,
                                   RunSeed::chosenOrigin() == RunSeed::Origin::daily
                                       ? "lobby.chosen.daily"
                                       : "lobby.chosen.code",
                                   {SeedCode::Encode(RunSeed::chosenSeed())});
        shownChosen_ = chosen;
        shownSeed_ = seed;
        shownLanguage_ = platform::Lang::revision();
    }
}

void SeedKeypad::ReadKeys() {
    using platform::Input;
    using platform::Key;
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) {
        Close();
        return;
    }
    if (Input::GetKeyDown(Key::Return)) {
        Confirm();
        return;
    }
    if (Input::GetKeyDown(Key::Backspace)) Delete();
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k)))
            Type(static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    for (int k = static_cast<int>(Key::Alpha0); k <= static_cast<int>(Key::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k)))
            Type(static_cast<char>('0' + (k - static_cast<int>(Key::Alpha0))));
}

void SeedKeypad::Update() {
    if (shown_) ReadKeys();
    const bool buttons = !shown_ && LobbyManager::Instance() && !HowToPlay::Showing() &&
                         !RunHistoryScreen::Showing();
    SetShown(lobbyButtons, buttons);
    ShowChosen();
}

void SeedKeypad::OnSeedOpen() { Open(); }
void SeedKeypad::OnSeedDelete() { Delete(); }
void SeedKeypad::OnSeedConfirm() { Confirm(); }
void SeedKeypad::OnSeedCancel() { Close(); }

void SeedKeypad::OnSeedNone() {
    RunSeed::ClearChoice();
    Close();
}

void SeedKeypad::OnDaily() {
    const platform::UtcTime today = platform::WallClock::Utc(platform::WallClock::Now());
    if (const auto seed = SeedCode::DailySeed(today.year, today.month, today.day))
        RunSeed::Choose(*seed, RunSeed::Origin::daily);
    ShowChosen();
}

}  // namespace game
