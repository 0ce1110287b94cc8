#include "game/lobby/RunHistoryScreen.h"

#include <filesystem>

#include "game/lobby/RunHistoryRow.h"
#include "game/lobby/RunSeed.h"
#include "game/lobby/SeedCode.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(RunHistoryScreen);

namespace {
platform::Ref<RunHistoryScreen> gShowing;
RunHistoryScreen::Rewatch gRewatch = nullptr;
long gClosedFrame = -1;

constexpr int kRoomsToWin = 8;

const bool kActions[] = {
    platform::UiActions::Register<RunHistoryScreen>("OnHistoryOpen",
                                                    &RunHistoryScreen::OnHistoryOpen),
    platform::UiActions::Register<RunHistoryScreen>("OnHistoryClose",
                                                    &RunHistoryScreen::OnHistoryClose),
    platform::UiActions::Register<RunHistoryScreen>("OnHistoryPrev",
                                                    &RunHistoryScreen::OnHistoryPrev),
    platform::UiActions::Register<RunHistoryScreen>("OnHistoryNext",
                                                    &RunHistoryScreen::OnHistoryNext),
};

void SetShown(const platform::Ref<platform::GameObject>& o, bool on) {
    if (platform::GameObject* g = o.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

bool CanWatch(const RunHistoryEntry& e) { return gRewatch && !e.replay.empty(); }

std::string ReplayPath(const RunHistoryEntry& e) {
    return (std::filesystem::path(RunHistory::ReplayFolder()) / e.replay).string();
}
}  // namespace

RunHistoryScreen* RunHistoryScreen::Showing() { return gShowing.Get(); }
bool RunHistoryScreen::OwnsKeys() {
    return gShowing.Get() || gClosedFrame == platform::Time::frameCount();
}
void RunHistoryScreen::SetRewatch(Rewatch rewatch) { gRewatch = rewatch; }
RunHistoryScreen::Rewatch RunHistoryScreen::rewatch() { return gRewatch; }

void RunHistoryScreen::Awake() {
    (void)kActions;
    SetShown(panel, false);
}

void RunHistoryScreen::OnDestroy() {
    if (gShowing.Get() == this) gShowing.Reset();
    hold_.Release();
}

std::vector<RunHistoryRow*> RunHistoryScreen::Rows() const {
    std::vector<RunHistoryRow*> out;
    if (const platform::Node* r = rows.Get())
        for (const platform::Node* c : r->children())
            if (auto* row = c->gameObject().GetComponent<RunHistoryRow>()) out.push_back(row);
    return out;
}

int RunHistoryScreen::pageCount() const {
    const int per = static_cast<int>(Rows().size());
    if (per == 0 || runs_.empty()) return 1;
    return (static_cast<int>(runs_.size()) + per - 1) / per;
}

void RunHistoryScreen::Open() {
    if (shown_) return;
    shown_ = true;
    gShowing = this;
    const std::vector<RunHistoryEntry>& all = RunHistory::Current();
    runs_.assign(all.rbegin(), all.rend());
    hold_.Hold();
    SetShown(panel, true);
    ShowPage(0);
}

void RunHistoryScreen::Close() {
    if (!shown_) return;
    shown_ = false;
    if (gShowing.Get() == this) gShowing.Reset();
    gClosedFrame = platform::Time::frameCount();
    SetShown(panel, false);
    hold_.Release();
}

void RunHistoryScreen::RowTexts(const RunHistoryEntry& e, std::string& top, std::string& party) {
    using platform::Lang;
    using platform::NumberText;
    using platform::TextBuf;
    const char* resultKey = e.result == RunHistoryEntry::Result::clear  ? "history.result.clear"
                            : e.result == RunHistoryEntry::Result::left ? "history.result.left"
                                                                        : "history.result.over";
    TextBuf rooms, total, seconds;
    NumberText::Int(rooms, e.rooms);
    NumberText::Int(total, kRoomsToWin);
    NumberText::Fixed(seconds, e.gameSeconds, 1);
    const std::string when = platform::WallClock::LocalText(e.ended);
    Lang::Format(top, "history.row.top",
                 {when, Lang::Text(resultKey), rooms.view(), total.view(), seconds.view()});
    std::string mates;
    for (const std::string& c : e.companions) mates += (mates.empty() ? "" : ", ") + c;
    if (mates.empty())
        Lang::Format(party, "history.row.alone", {e.hero});
    else
        Lang::Format(party, "history.row.party", {e.hero, mates});
}

void RunHistoryScreen::ShowPage(int page) {
    const std::vector<RunHistoryRow*> list = Rows();
    const int per = static_cast<int>(list.size());
    page_ = page < 0 ? 0 : page >= pageCount() ? pageCount() - 1 : page;
    for (int r = 0; r < per; ++r) {
        RunHistoryRow* row = list[static_cast<size_t>(r)];
        const int i = page_ * per + r;
        const bool has = i < static_cast<int>(runs_.size());
        row->entry = has ? i : -1;
        if (row->gameObject().activeSelf() != has) row->gameObject().SetActive(has);
        if (!has) continue;
        const RunHistoryEntry& e = runs_[static_cast<size_t>(i)];
        std::string top, party;
        RowTexts(e, top, party);
        if (platform::Text* t = row->topText.Get()) t->text = top;
        if (platform::Text* t = row->partyText.Get()) t->text = party;
        SetShown(row->watchMark, CanWatch(e));
        const std::string code = e.seeded ? SeedCode::Encode(e.seed) : std::string();
        SetShown(row->seedButton, !code.empty());
        if (platform::Text* t = row->seedText.Get()) t->text = code;
    }
    SetShown(emptyText, runs_.empty());
    SetShown(prevButton, page_ > 0);
    SetShown(nextButton, page_ + 1 < pageCount());
    if (platform::Text* t = pageText.Get()) {
        platform::TextBuf a, b;
        platform::NumberText::Int(a, page_ + 1);
        platform::NumberText::Int(b, pageCount());
        platform::Lang::Format(t->text, "history.page", {a.view(), b.view()});
    }
    shownLanguage_ = platform::Lang::revision();
}

bool RunHistoryScreen::Watch(int i) {
    if (i < 0 || i >= static_cast<int>(runs_.size())) return false;
    const RunHistoryEntry& e = runs_[static_cast<size_t>(i)];
    if (!CanWatch(e)) return false;
    const std::string path = ReplayPath(e);
    Close();
    return gRewatch(path);
}

bool RunHistoryScreen::PlaySeed(int i) {
    if (i < 0 || i >= static_cast<int>(runs_.size())) return false;
    const RunHistoryEntry& e = runs_[static_cast<size_t>(i)];
    if (!e.seeded || e.seed >= SeedCode::kSeedCount) return false;
    RunSeed::Choose(e.seed, RunSeed::Origin::code);
    Close();
    return true;
}

void RunHistoryScreen::Update() {
    if (!shown_) return;
    if (platform::Input::GetKeyDown(platform::Key::Escape) ||
        platform::Input::GetKeyDown(platform::Key::Back)) {
        Close();
        return;
    }
    if (shownLanguage_ != platform::Lang::revision()) ShowPage(page_);
}

void RunHistoryScreen::OnHistoryOpen() { Open(); }
void RunHistoryScreen::OnHistoryClose() { Close(); }
void RunHistoryScreen::OnHistoryPrev() { ShowPage(page_ - 1); }
void RunHistoryScreen::OnHistoryNext() { ShowPage(page_ + 1); }

}  // namespace game
