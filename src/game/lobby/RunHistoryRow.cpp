#include "game/lobby/RunHistoryRow.h"

#include "game/lobby/RunHistoryScreen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(RunHistoryRow);

namespace {
const bool kActions[] = {
    platform::UiActions::Register<RunHistoryRow>("OnHistoryRow", &RunHistoryRow::OnHistoryRow),
    platform::UiActions::Register<RunHistoryRow>("OnHistorySeed", &RunHistoryRow::OnHistorySeed),
};
}  // namespace

void RunHistoryRow::Awake() { (void)kActions; }

void RunHistoryRow::OnHistoryRow() {
    if (RunHistoryScreen* s = RunHistoryScreen::Showing(); s && entry >= 0) s->Watch(entry);
}

void RunHistoryRow::OnHistorySeed() {
    if (RunHistoryScreen* s = RunHistoryScreen::Showing(); s && entry >= 0) s->PlaySeed(entry);
}

}  // namespace game
