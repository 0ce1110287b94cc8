#pragma once
// The lobby's seed entry: the lobby buttons that choose what the next run starts from (a
// seed code, the daily run, and the run history's own button), the line that says what was
// chosen, and the keypad on which a seed code is typed.
//
// The keypad has a key for each symbol of a seed code (SeedCode::kAlphabet) and a delete
// key; a keyboard types the same symbols, Backspace deletes, Return confirms and Escape
// backs out (keys that are no symbol of a code, such as O or 1, say so instead of typing).
// Confirming a whole code chooses it for the next run (RunSeed); a code that is short or
// fails its check says why and stays open. "No seed" drops the choice. While the keypad
// shows, the game clock stands still and the keyboard belongs to it: neither the pause
// keys nor the skill keys act.
//
// The daily button chooses the seed of the current UTC day.
//
// The lobby buttons show only in the lobby, while no screen of theirs and no how-to screen
// is up.
#include <string>

#include "game/ui/ClockHold.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class SeedKeypad : public platform::Component {
public:
    /// The keypad while it shows, else nullptr.
    static SeedKeypad* Showing();
    /// Whether the keyboard is the keypad's this frame: it shows, or it closed in this frame
    /// (the Escape that closed it must not also pause the game).
    static bool OwnsKeys();

    platform::Ref<platform::GameObject> lobbyButtons;  // the lobby's buttons and chosen line
    platform::Ref<platform::Text> chosenText;          // what the next run starts from
    platform::Ref<platform::GameObject> panel;         // the keypad screen
    platform::Ref<platform::Text> entryText;           // the symbols typed so far
    platform::Ref<platform::Text> messageText;         // the hint, or why a code is refused

    /// The symbols typed so far (upper case, no hyphen).
    const std::string& entry() const { return entry_; }

    void Open();
    void Close();
    /// Adds a symbol of a code (lower case accepted); anything else is refused with a word.
    void Type(char c);
    void Delete();
    /// Chooses the typed code, or says why it cannot.
    void Confirm();

    // Button actions.
    void OnSeedOpen();
    void OnSeedDelete();
    void OnSeedConfirm();
    void OnSeedCancel();
    void OnSeedNone();
    void OnDaily();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("lobbyButtons", &SeedKeypad::lobbyButtons)
            .Field("chosenText", &SeedKeypad::chosenText)
            .Field("panel", &SeedKeypad::panel)
            .Field("entryText", &SeedKeypad::entryText)
            .Field("messageText", &SeedKeypad::messageText);
    }

private:
    void ShowEntry();
    void ShowChosen();
    void Say(const std::string& text);
    void ReadKeys();

    std::string entry_;
    ClockHold hold_;
    bool shown_ = false;
    // What the chosen line was last written for: the choice and the language.
    bool shownChosen_ = false;
    uint64_t shownSeed_ = 0;
    unsigned shownLanguage_ = ~0u;
};

}  // namespace game
