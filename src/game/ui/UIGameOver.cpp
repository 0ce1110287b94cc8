#include "game/ui/UIGameOver.h"

#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <string_view>

#include "game/adventure/AdModeManager.h"
#include "game/control/AiAutoButton.h"
#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/runes/RuneManager.h"
#include "game/ui/UIManager.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Lang.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(UIGameOver);

namespace {
constexpr float kAutoChoice = 3.0f;
// The registration is a side effect of initialising this constant; its value is not read.
[[maybe_unused]] const bool kLoad =
    platform::UiActions::Register<UIGameOver>("LoadScene", &UIGameOver::LoadScene);

void SetActive(const platform::Ref<platform::GameObject>& o, bool on) {
    if (auto* g = o.Get()) g->SetActive(on);
}

RuneInBattlePosManger* InBattleSlots() {
    UIManager* ui = UIManager::Instance();
    RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    return m ? m->runeInBattlePosManger.Get() : nullptr;
}
}  // namespace

// Without a rune manager the loadout counts as not full, so the gained runes are still offered.
bool UIGameOver::LoadoutFull() const {
    const RuneManager* rm = RuneManager::Instance();
    return rm && rm->HeroRunes.IsFull();
}

void UIGameOver::Init(bool isClear) {
    if (runeRowList.empty())
        if (platform::Node* row = runesRow.Get())
            for (platform::Node* child : row->children())
                if (auto* r = child->gameObject().GetComponent<RuneBaceRow>()) {
                    runeRowList.emplace_back(r);
                    const auto* rt = child->gameObject().GetComponent<platform::RectTransform>();
                    cells_.push_back(rt ? Cell{rt->anchoredPosition, rt->portrait.anchoredPosition}
                                        : Cell{});
                }

    static const std::vector<Runes> kNone;
    const RuneInBattlePosManger* slots = InBattleSlots();
    const std::vector<Runes>& gained = slots ? slots->runeGotList : kNone;
    const bool full = LoadoutFull();
    std::vector<RuneName> seen;
    shown_.clear();
    for (size_t a = 0; a < runeRowList.size(); ++a) {
        RuneBaceRow* row = runeRowList[a].Get();
        if (!row) continue;
        if (a >= gained.size() || full ||
            std::find(seen.begin(), seen.end(), gained[a].name) != seen.end()) {
            row->Exit();
            continue;
        }
        seen.push_back(gained[a].name);
        row->Init(gained[a]);
        // The next free cell of the grid, whatever cell the row had in the last run.
        if (auto* rt = row->GetComponent<platform::RectTransform>(); rt && a < cells_.size()) {
            const Cell& cell = cells_[shown_.size()];
            rt->anchoredPosition = cell.landscape;
            rt->portrait.anchoredPosition = cell.portrait;
        }
        shown_.emplace_back(row);
    }

    SetActive(obj, true);
    // The auto buttons stand above the rune choice; the end screen covers the whole screen
    // and the lobby it leads to brings buttons of its own.
    if (AiAutoButton* buttons = AiAutoButton::Instance()) buttons->gameObject().SetActive(false);
    const GameManager* gm = GameManager::Instance();
    const game::GameConf* conf = gm ? gm->GameConf() : nullptr;
    if (AudioManager* am = AudioManager::Instance(); am && conf)
        am->PlayEFAudio(isClear ? conf->WinMusic : conf->LoseMusic);
    SetActive(textWorldClear, isClear);
    SetActive(textWorldOver, !isClear);
    if (platform::Text* t = summary.Get()) {
        const AdModeManager* ad = AdModeManager::Instance();
        t->text = ad ? SummaryText(ad->record) : std::string();
    }
    aiChoseRune = kAutoChoice;
}

std::string UIGameOver::SummaryText(const RunRecord& r) {
    using platform::Lang;
    using platform::NumberText;
    using platform::TextBuf;
    static constexpr const char* kSourceKeys[kHitSources] = {
        "end.source.attack", "end.source.skill",  "end.source.ultimate",
        "end.source.item",   "end.source.summon", "end.source.other"};
    auto source = [](HitSource h) -> std::string_view {
        const int i = static_cast<int>(h);
        return i >= 0 && i < kHitSources ? std::string_view(Lang::Text(kSourceKeys[i])) : "";
    };
    std::string s, piece;
    Lang::Format(piece, "end.summary.times", {});
    s += piece;
    for (int i = 0; i < r.fightCount; ++i) {
        const RunRecord::Fight* f = r.FightAt(i);
        if (!f) break;
        TextBuf room, seconds;
        NumberText::Int(room, i + 1);
        NumberText::Fixed(seconds, f->seconds, 1);
        Lang::Format(piece, "end.summary.room", {room, seconds});
        s += "  " + piece;
    }
    Lang::Format(piece, "end.summary.dealt", {});
    s += "\n" + piece;
    for (int i = 0; i < kHitSources; ++i) {
        const int64_t d = r.heroDamage[static_cast<size_t>(i)];
        if (d == 0 && i != static_cast<int>(HitSource::attack)) continue;
        TextBuf n;
        NumberText::Int(n, d);
        s += "  ";
        s += source(static_cast<HitSource>(i));
        s += " ";
        s += n.view();
    }
    bool mates = false;
    for (size_t c = 0; c < 2; ++c)
        if (r.hasCompanion[c]) {
            if (!mates) {
                Lang::Format(piece, "end.summary.mates", {});
                s += "\n" + piece;
            }
            mates = true;
            TextBuf n;
            NumberText::Int(n, r.companionDamage[c]);
            s += std::string("  ") + NameOf(r.companionKind[c]) + " ";
            s += n.view();
        }
    s += "\n";
    if (!r.heroFell) {
        Lang::Format(piece, "end.summary.stood", {});
        return s + piece;
    }
    std::string killer;
    if (!r.killerKnown)
        Lang::Format(killer, "end.summary.field", {});
    else if (r.killerSource == HitSource::unknown)
        killer = NameOf(r.killerKind);
    else
        Lang::Format(killer, "end.summary.killer", {NameOf(r.killerKind), source(r.killerSource)});
    Lang::Format(piece, "end.summary.felled", {killer});
    return s + piece;
}

void UIGameOver::Update() {
    platform::GameObject* o = obj.Get();
    if (aiChoseRune <= 0 || !o || !o->activeInHierarchy()) return;
    if (PauseMenu::IsPaused()) return;
    aiChoseRune -= platform::Time::fixedUnscaledDeltaTime();
    if (aiChoseRune > 0) return;
    // Re-armed before acting: if the choice is left to the player, the test repeats 3 s later and
    // notices full auto switched on meanwhile. LoadScene sets 0 after this, so leaving still stops
    // the countdown.
    aiChoseRune = kAutoChoice;
    if (LoadoutFull())
        LoadScene();
    else
        AIAutoChoseRune();
}

void UIGameOver::AIAutoChoseRune() {
    const PlayerManager* pm = PlayerManager::Instance();
    if (!pm || !pm->allAuto) return;
    // Only rows that show a rune of this run: a row hidden as a repeated gain holds none.
    if (shown_.empty()) {
        LoadScene();  // nothing was gained, so there is nothing to keep
        return;
    }
    // The result indexes shown_ directly, so this relies on Range leaving out its upper bound:
    // three shown rows give 0 to 2.
    const auto pick =
        static_cast<size_t>(platform::Random::Range(0, static_cast<int>(shown_.size())));
    if (RuneBaceRow* row = shown_[pick].Get())
        row->OnClickInRuneSaveCanvas();
    else
        LoadScene();
}

void UIGameOver::LoadScene() {
    // At 0 Update returns early, so no automatic choice follows until Init arms the countdown
    // again.
    aiChoseRune = 0;
    AdModeManager* ad = AdModeManager::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    // The hero is reached through the player manager, so it has to be sent off before
    // SetHero(nullptr) below.
    if (ad && pm && ad->QuestStatus() == QuestStatus::clear)
        if (UnitBace* hero = pm->Hero()) {
            hero->DeathAnimeSet();
            hero->DeathExit();
            hero->DestroyByPool();
        }
    if (pm) {
        pm->SetHero(nullptr);
        pm->SetTarget(nullptr);
    }
    if (GameManager* gm = GameManager::Instance()) gm->ClearAllList();
    if (UIManager* ui = UIManager::Instance())
        if (RuneModal* m = ui->runeModal.Get()) m->ClearRune();
    if (RuneInBattlePosManger* slots = InBattleSlots()) slots->runeClear();
    if (UIManager* ui = UIManager::Instance())
        if (UISpawnShow* banner = ui->SpawnShowRow.Get()) banner->Hide();
    // The lobby is scene 0; a build without it starts the adventure again.
    if (platform::Assets::Get().Scene("scene0"))
        platform::World::Current().LoadScene(0);
    else if (platform::Assets::Get().Scene("scene1"))
        platform::World::Current().LoadScene(1);
    // The screen registry survives scene loads, so the screen is switched off explicitly.
    SetActive(obj, false);
}

}  // namespace game
