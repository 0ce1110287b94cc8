#include "game/runes/RuneBaceRow.h"

#include "game/adventure/AdModeManager.h"
#include "game/control/PlayerManager.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/runes/RuneManager.h"
#include "game/runes/RuneModal.h"
#include "game/runes/RuneText.h"
#include "game/runes/RuneViewInBattle.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/text/Lang.h"
#include "platform/ui/UiActions.h"

namespace game {

RR_REGISTER_COMPONENT(RuneBaceRow);

namespace {
[[maybe_unused]] const bool kChoice = platform::UiActions::Register<RuneBaceRow>(
    "OnClickInRuneChoiceCanvas", &RuneBaceRow::OnClickInRuneChoiceCanvas);
[[maybe_unused]] const bool kSave = platform::UiActions::Register<RuneBaceRow>(
    "OnClickInRuneSaveCanvas", &RuneBaceRow::OnClickInRuneSaveCanvas);

void ClickSound() {
    const GameManager* gm = GameManager::Instance();
    AudioManager* am = AudioManager::Instance();
    if (gm && am && gm->GameConf()) am->PlayEFAudio(gm->GameConf()->sounds.ButtonClick);
}

void Notice(const Runes& r) {
    if (UIManager* ui = UIManager::Instance())
        if (RuneViewInBattle* v = ui->runeViewInBattle.Get()) v->Init(r);
}
}  // namespace

void RuneBaceRow::Init(const Runes& r) {
    const RuneManager* rm = RuneManager::Instance();
    if (!rm || !rm->HasOfferPool()) return;
    // Stored before the check for none, so that a row given an empty offer holds an empty rune and
    // both click handlers return at once.
    rune = r;
    if (r.name == RuneName::none) {  // an offer from an empty pool: nothing to show
        Exit();
        return;
    }
    if (auto* o = m_Obj.Get()) o->SetActive(true);
    Fill();
}

void RuneBaceRow::ReserveTexts() {
    rune.description.reserve(kTextRoom);
    for (platform::Text* t : {m_NameText.Get(), m_CountText.Get(), m_MaxText.Get(),
                              m_VauleText.Get(), m_DescriptionText.Get(), m_EffectText.Get()})
        if (t) t->text.reserve(kTextRoom);
}

void RuneBaceRow::Fill() {
    shownLanguage_ = platform::Lang::revision();
    ShowRune(rune, RuneWidgets{m_Slot.Get(), m_NameText.Get(), m_CountText.Get(), m_MaxText.Get(),
                               m_VauleText.Get(), m_DescriptionText.Get(), m_EffectText.Get()});
}

void RuneBaceRow::Update() {
    if (shownLanguage_ == platform::Lang::revision() || rune.name == RuneName::none) return;
    if (const platform::GameObject* o = m_Obj.Get(); o && o->activeInHierarchy()) Fill();
}

void RuneBaceRow::Exit() {
    if (auto* o = m_Obj.Get()) o->SetActive(false);
    ClearRune(RuneWidgets{m_Slot.Get(), m_NameText.Get(), m_CountText.Get(), m_MaxText.Get(),
                          m_VauleText.Get(), m_DescriptionText.Get(), m_EffectText.Get()});
}

void RuneBaceRow::OnClickInRuneChoiceCanvas() {
    const Runes r = rune;  // the screen's rows are cleared below
    if (r.name == RuneName::none) return;
    ClickSound();
    PlayerManager* pm = PlayerManager::Instance();
    if (pm) pm->gotRuneInBattle.push_back(RuneNpc{r.name});
    if (AdModeManager* ad = AdModeManager::Instance()) ad->record.Pick(r.name);
    RuneManager* rm = RuneManager::Instance();
    const int count = rm ? ++rm->RunesCount[r.name] : r.count;
    if (r.add && pm) r.add(pm->Hero(), true, r.count);

    UIManager* ui = UIManager::Instance();
    RuneModal* modal = ui ? ui->runeModal.Get() : nullptr;
    RuneInBattlePosManger* slots = modal ? modal->runeInBattlePosManger.Get() : nullptr;
    if (r.max >= count) {
        if (slots) slots->AddRuneShow(r, false, false);
        if (rm) rm->AddRuneInDicRunesCanAdd(r);
    }
    if (slots) slots->ChoiceMade();
    if (modal) {
        modal->Hide();
        modal->ClearRune();
    }
    Notice(r);
}

void RuneBaceRow::OnClickInRuneSaveCanvas() {
    const Runes r = rune;
    if (r.name == RuneName::none) return;
    ClickSound();
    if (RuneManager* rm = RuneManager::Instance()) rm->AdSaveHeroRune(RuneNpc{r.name});
    Notice(r);
    // Comes last, so the loadout is written and the notice queued before the scene changes.
    if (UIManager* ui = UIManager::Instance())
        if (UIGameOver* over = ui->gameOverModal.Get()) over->LoadScene();
}

}  // namespace game
