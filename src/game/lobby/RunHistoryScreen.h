#pragma once
// The lobby's run-history screen: the runs of the run history, newest first, a page of
// rows at a time, each with when it ended, clear / game over / left, the rooms cleared, the
// game time, the hero and companions and, for a run that had a seed of its own, its seed
// code on a button that chooses that seed for the next run. A tap on a row rewatches the run
// through the replay player the process installs (SetRewatch); without one, or without a
// replay file, the row is only a record.
//
// While the screen shows the game clock stands still; Escape or the back key closes it.
#include <string>
#include <vector>

#include "game/frame/RunHistory.h"
#include "game/ui/ClockHold.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class RunHistoryRow;

class RunHistoryScreen : public platform::Component {
public:
    /// Plays a replay file (a full path) for the player to watch; false when it cannot.
    using Rewatch = bool (*)(const std::string& replayPath);

    /// The screen while it shows, else nullptr.
    static RunHistoryScreen* Showing();
    /// Whether the keyboard is the screen's this frame (it shows, or closed in this frame).
    static bool OwnsKeys();
    /// The replay player rows hand their run to; nullptr: none (rows cannot be rewatched).
    static void SetRewatch(Rewatch rewatch);
    static Rewatch rewatch();

    platform::Ref<platform::GameObject> panel;      // the screen
    platform::Ref<platform::Node> rows;             // its children carry the RunHistoryRow
    platform::Ref<platform::Text> pageText;         // "2/5"
    platform::Ref<platform::GameObject> emptyText;  // shown while there is no run
    platform::Ref<platform::GameObject> prevButton;
    platform::Ref<platform::GameObject> nextButton;

    int page() const { return page_; }
    int pageCount() const;
    /// The runs shown, newest first (a copy taken when the screen opened).
    const std::vector<RunHistoryEntry>& shownRuns() const { return runs_; }

    void Open();
    void Close();
    void ShowPage(int page);
    /// Rewatches shown run i; false when it has no replay or there is no player.
    bool Watch(int i);
    /// Chooses shown run i's seed for the next run and closes; false when it had none.
    bool PlaySeed(int i);

    // Button actions.
    void OnHistoryOpen();
    void OnHistoryClose();
    void OnHistoryPrev();
    void OnHistoryNext();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("panel", &RunHistoryScreen::panel)
            .Field("rows", &RunHistoryScreen::rows)
            .Field("pageText", &RunHistoryScreen::pageText)
            .Field("emptyText", &RunHistoryScreen::emptyText)
            .Field("prevButton", &RunHistoryScreen::prevButton)
            .Field("nextButton", &RunHistoryScreen::nextButton);
    }

    /// The two lines of a row for run e, in the current language.
    static void RowTexts(const RunHistoryEntry& e, std::string& top, std::string& party);

private:
    std::vector<RunHistoryRow*> Rows() const;

    std::vector<RunHistoryEntry> runs_;
    int page_ = 0;
    bool shown_ = false;
    unsigned shownLanguage_ = 0;
    ClockHold hold_;
};

}  // namespace game
