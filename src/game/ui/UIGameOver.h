#pragma once
// The end-of-run screen: victory or defeat, one row per rune kind gained in the run (in the
// row of its first gain), and the choice of one of them to keep in the hero's saved loadout.
// Every 3 s of unscaled fixed steps it decides by itself: with a full loadout it returns to
// the lobby, with full auto on it keeps a random shown rune, otherwise it waits for the
// player. Choosing a row, or the control bound to LoadScene, ends the run.
//
// The rows' places in the scene data are the cells of a grid, in child order; the shown rows
// take the first cells in row order, so a repeated gain leaves no hole.
//
// Below the rows a short summary of the run from the progression manager's record: the
// time of each fight, the damage dealt by source and what felled the hero, in the words of
// the language catalogue ("end.summary.*", "end.source.*", the units' names "unit.*"). Each
// number is joined to what it counts by a no-break space, so it never wraps away from it.
//
// A run that started from a seed of its own shows its seed code, which starts the same run
// again from the lobby's keypad.
//
// The component sits on an always-active object (the screen registry); obj is the screen.
#include <string>
#include <vector>

#include "game/adventure/RunRecord.h"
#include "game/runes/RuneBaceRow.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Text.h"

namespace game {

class UIGameOver : public platform::Component {
public:
    platform::Ref<platform::GameObject> obj;              // the screen; active while shown
    platform::Ref<platform::GameObject> textWorldOver;    // the defeat title
    platform::Ref<platform::GameObject> textWorldClear;   // the victory title
    platform::Ref<platform::Node> runesRow;               // its children are the rune rows
    std::vector<platform::Ref<RuneBaceRow>> runeRowList;  // filled on the first Init
    float aiChoseRune = 0;                                // s to the automatic choice; 0: none
    platform::Ref<platform::Text> summary;                // the run's summary; none: not shown
    platform::Ref<platform::Text> seedText;  // the run's seed code; empty for a run without one

    /// Fills and shows the screen.
    void Init(bool isClear);
    /// Ends the run: the hero leaves play, the registries and rune slots are emptied, the
    /// banner hidden, and the lobby is loaded (the adventure again while the game has no
    /// lobby scene).
    void LoadScene();

    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("obj", &UIGameOver::obj)
            .Field("textWorldOver", &UIGameOver::textWorldOver)
            .Field("textWorldClear", &UIGameOver::textWorldClear)
            .Field("runesRow", &UIGameOver::runesRow)
            .Field("aiChoseRune", &UIGameOver::aiChoseRune)
            .Field("summary", &UIGameOver::summary)
            .Field("seedText", &UIGameOver::seedText);
    }

    /// The summary of a record in the current language, as the screen shows it.
    static std::string SummaryText(const RunRecord& record);

private:
    void AIAutoChoseRune();
    bool LoadoutFull() const;

    std::vector<platform::Ref<RuneBaceRow>>
        shown_;  // rows showing a rune of this run (auto choice)
    // The grid's cells: each row's place (landscape, portrait) as the scene data gives it.
    struct Cell {
        platform::Vec2 landscape, portrait;
    };
    std::vector<Cell> cells_;
};

}  // namespace game
