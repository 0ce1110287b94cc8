#pragma once
// One row of the run-history screen: the run's summary in two lines, a "watch" mark when
// the run can be rewatched, and a button with its seed code that starts a run from that seed.
// A tap on the row rewatches the run (OnHistoryRow); the seed button runs OnHistorySeed.
#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class RunHistoryRow : public platform::Component {
public:
    platform::Ref<platform::Text> topText;           // date, result, rooms, game time
    platform::Ref<platform::Text> partyText;         // hero and companions
    platform::Ref<platform::GameObject> watchMark;   // shown when the run can be rewatched
    platform::Ref<platform::GameObject> seedButton;  // shown when the run had a seed of its own
    platform::Ref<platform::Text> seedText;          // its code
    int entry = -1;  // index into the history shown, -1: the row is empty

    void OnHistoryRow();
    void OnHistorySeed();
    void Awake() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("topText", &RunHistoryRow::topText)
            .Field("partyText", &RunHistoryRow::partyText)
            .Field("watchMark", &RunHistoryRow::watchMark)
            .Field("seedButton", &RunHistoryRow::seedButton)
            .Field("seedText", &RunHistoryRow::seedText);
    }
};

}  // namespace game
