#include "game/runes/RuneManager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "game/control/PlayerManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/Singleton.h"
#include "game/runes/RuneInBattlePosManger.h"
#include "game/ui/UIManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"

namespace game {

RR_REGISTER_COMPONENT_NO_FIELDS(RuneManager);

namespace {
Singleton<RuneManager> gInstance;

RuneInBattlePosManger* InBattleSlots() {
    UIManager* ui = UIManager::Instance();
    RuneModal* m = ui ? ui->runeModal.Get() : nullptr;
    return m ? m->runeInBattlePosManger.Get() : nullptr;
}

// The save is read at every hero change and written at every kept rune, so one bad file or
// folder would say the same thing over and over: each subject (a file, or the rune folder
// when nothing can be written there) is reported once per process.
bool FirstReport(const std::string& subject) {
    static std::set<std::string> reported;
    return reported.insert(subject).second;
}

// "<folder>/RuneRookieNight.json" -> "<folder>/RuneRookieNight.corrupt<n>.json" (n empty for 1).
std::string AsideName(const std::string& path, int n) {
    const std::string stem = path.size() > 5 ? path.substr(0, path.size() - 5) : path;
    return stem + ".corrupt" + (n > 1 ? std::to_string(n) : std::string()) + ".json";
}
}  // namespace

RuneManager::~RuneManager() = default;

RuneManager* RuneManager::Instance() { return gInstance.Get(); }

void RuneManager::OnDestroy() { gInstance.Unregister(*this); }

void RuneManager::Init() {
    // It lives on the game manager's object: a later one must never destroy that.
    if (!gInstance.Register(*this, SingletonRule::FirstStaysLaterIgnored)) return;
    folderPath = platform::Files::PersistentDataPath() + "/Rune";
}

void RuneManager::ResetDicRunesWhenHeroChange() {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm || !pm->Hero()) return;
    SetFilePath();
    LoadPlayerDate();
    CreatRunesList();
    GetNpcRunesCount();
    InitDicRunesCanAdd();
    if (RuneInBattlePosManger* slots = InBattleSlots()) slots->ResetRun();
}

void RuneManager::SetFilePath() {
    if (!platform::Files::DirectoryExists(folderPath)) platform::Files::CreateDirectory(folderPath);
    const UnitBace* hero = PlayerManager::Instance() ? PlayerManager::Instance()->Hero() : nullptr;
    const UnitName kind = hero ? hero->unitName : UnitName::RookieNight;
    filePath = folderPath + "/Rune" + NameOf(kind) + ".json";
}

void RuneManager::LoadPlayerDate() {
    canSave_ = true;
    if (!platform::Files::FileExists(filePath)) {
        HeroRunes = RuneNpcList{};
        SavePlayerDate();
        return;
    }
    std::string text;
    if (!platform::Files::ReadAllText(filePath, text)) {
        // Unreadable, but maybe only for now: play with a new loadout and leave the file be.
        HeroRunes = RuneNpcList{};
        canSave_ = false;
        if (FirstReport(filePath))
            std::fprintf(stderr,
                         "riftrooms: cannot read the rune save %s; this run starts from a new "
                         "loadout and saves nothing\n",
                         filePath.c_str());
        return;
    }
    std::string why;
    switch (RuneNpcList::FromJson(text, HeroRunes, why)) {
        case RuneNpcList::ReadResult::ok: break;
        case RuneNpcList::ReadResult::padded:
            if (!FirstReport(filePath)) break;
            std::fprintf(stderr,
                         "riftrooms: the rune save %s has fewer slots than a loadout; the missing "
                         "ones are empty\n",
                         filePath.c_str());
            break;
        case RuneNpcList::ReadResult::bad:
            if (KeepAside(why)) {
                SavePlayerDate();
            } else {
                canSave_ = false;
            }
            break;
    }
}

bool RuneManager::KeepAside(const std::string& why) {
    std::string aside;
    for (int n = 1; n < 1000; ++n) {
        aside = AsideName(filePath, n);
        if (!platform::Files::FileExists(aside)) break;
    }
    if (std::rename(filePath.c_str(), aside.c_str()) != 0) {
        if (!FirstReport(filePath)) return false;
        std::fprintf(stderr,
                     "riftrooms: the rune save %s is not a loadout (%s) and cannot be moved aside; "
                     "this run starts from a new loadout and saves nothing\n",
                     filePath.c_str(), why.c_str());
        return false;
    }
    std::fprintf(stderr,
                 "riftrooms: the rune save %s is not a loadout (%s); kept as %s, starting from a "
                 "new loadout\n",
                 filePath.c_str(), why.c_str(), aside.c_str());
    return true;
}

bool RuneManager::SavePlayerDate() {
    if (filePath.empty() || !canSave_) return false;
    if (platform::Files::WriteAllText(filePath, HeroRunes.ToJson())) return true;
    ReportWriteFailure();
    return false;
}

void RuneManager::ReportWriteFailure() {
    // A folder nothing can be written in fails every hero's file alike: one line for it.
    std::string why;
    if (!platform::Files::UsableDirectory(folderPath, why)) {
        if (FirstReport(folderPath))
            std::fprintf(stderr,
                         "riftrooms: cannot write the rune saves in %s (%s); the game goes on "
                         "without saving them\n",
                         folderPath.c_str(), why.c_str());
        return;
    }
    if (FirstReport(filePath))
        std::fprintf(stderr,
                     "riftrooms: cannot write the rune save %s; the game goes on without saving "
                     "it\n",
                     filePath.c_str());
}

void RuneManager::CreatRunesList() {
    GameManager* gm = GameManager::Instance();
    RunesList list(gm ? gm->GameConf() : nullptr);
    dicRunes = {};
    list.Init(dicRunes);
}

Runes RuneManager::CreatRune(const Runes& runeBace) const { return runeBace; }

void RuneManager::GetNpcRunesCount() {
    RunesCount = {};
    RuneInBattlePosManger* slots = InBattleSlots();
    for (int s = 0; s < RuneNpcList::kSlots; ++s) {
        const RuneName name = HeroRunes.Slot(s).name;
        if (name == RuneName::none) {
            if (slots) slots->PresetRuneInit(nullptr, s);
            continue;
        }
        // Ranks the copies of a kind in slot order: two saved copies get 1 and 2. A kind without a
        // template is still counted, but nothing is handed to its display slot.
        const int rank = ++RunesCount[name];
        auto it = dicRunes.find(name);
        if (it == dicRunes.end()) continue;
        Runes rune = CreatRune(it->second);
        rune.count = rank;
        if (slots) slots->PresetRuneInit(&rune, s);
    }
}

void RuneManager::InitDicRunesCanAdd() {
    poolBuilt_ = true;
    if (spareOffers_.capacity() < dicRunes.size()) spareOffers_.reserve(dicRunes.size());
    longestDescription_ = 0;
    for (const auto& [name, rune] : dicRunes)
        longestDescription_ = std::max(longestDescription_, rune.description.size());
    while (!dicRunesCanAdd.empty())
        spareOffers_.push_back(dicRunesCanAdd.extract(dicRunesCanAdd.begin()));
    int key = 0;
    for (const auto& [name, rune] : dicRunes) {
        auto c = RunesCount.find(name);
        // The key advances only for kinds that are filed, which keeps the numbering gapless: with
        // A, B, C and B at its max, the pool is 0: A, 1: C.
        if (c != RunesCount.end() && c->second >= rune.max) continue;
        PutOffer(key++, rune);
    }
}

void RuneManager::PutOffer(int key, const Runes& rune) {
    if (spareOffers_.empty()) {
        // A new entry, made with room for any template's text so that later copies fit.
        Runes& slot = dicRunesCanAdd[key];
        slot.description.reserve(longestDescription_);
        slot = rune;
        return;
    }
    auto node = std::move(spareOffers_.back());
    spareOffers_.pop_back();
    // A map key can be changed only while its node is outside the map.
    node.key() = key;
    node.mapped() = rune;
    auto put = dicRunesCanAdd.insert(std::move(node));
    if (!put.inserted) {  // the key was taken: overwrite it, as indexing would, and keep the spare
        put.position->second = rune;
        spareOffers_.push_back(std::move(put.node));
    }
}

Runes RuneManager::GetRuneByRandomInBattle() {
    Runes offer;
    GetRuneByRandomInBattle(offer);
    return offer;
}

void RuneManager::GetRuneByRandomInBattle(Runes& out) {
    if (dicRunesCanAdd.empty()) {
        // Resetting out would drop its text buffer, so the buffer is moved out first, emptied and
        // handed back.
        std::string text = std::move(out.description);
        out = Runes{};
        text.clear();
        out.description = std::move(text);
        out.count = 0;
        return;
    }
    const int size = static_cast<int>(dicRunesCanAdd.size());
    const int key = platform::Random::Range(0, size - 1);
    auto it = dicRunesCanAdd.find(key);
    // Keys are gapless, so the draw normally finds its entry; if not, a default one is made so
    // that the extract below has a valid iterator.
    if (it == dicRunesCanAdd.end()) it = dicRunesCanAdd.try_emplace(key).first;
    out = it->second;
    if (auto c = RunesCount.find(out.name); c != RunesCount.end()) out.count += c->second;
    // Taken out only after the copy to out; the node goes to the spares with its text storage, and
    // the gap it leaves is closed at once.
    spareOffers_.push_back(dicRunesCanAdd.extract(it));
    ResetDicRunesCanAdd();
}

void RuneManager::ResetDicRunesCanAdd() {
    // Renumbered 0, 1, 2, ... in place: each entry whose key is off moves down to the next
    // number, which is always free, so the order stays and no entry is made anew.
    int key = 0;
    for (auto it = dicRunesCanAdd.begin(); it != dicRunesCanAdd.end(); ++key) {
        if (it->first == key) {
            ++it;
            continue;
        }
        // Found before the extract, since the iterator cannot be advanced once its node has left
        // the map. It is also the insertion hint: from keys 0, 2, 3, entry 2 becomes 1 and goes in
        // just before 3.
        auto next = std::next(it);
        auto node = dicRunesCanAdd.extract(it);
        node.key() = key;
        dicRunesCanAdd.insert(next, std::move(node));
        it = next;
    }
}

void RuneManager::AddRuneInDicRunesCanAdd(const Runes& rune) {
    // With n entries the keys are 0 to n - 1, so n is free and puts the rune last.
    PutOffer(static_cast<int>(dicRunesCanAdd.size()), rune);
}

void RuneManager::AdSaveHeroRune(RuneNpc rune) {
    if (rune.name == RuneName::none) return;
    for (int s = 0; s < RuneNpcList::kSlots; ++s) {
        RuneNpc& slot = HeroRunes.Slot(s);
        // The first empty slot takes the rune and ends the search. RunesCount stays as it is; the
        // kept rune is counted when the loadout is next loaded at a hero change.
        if (slot.name != RuneName::none) continue;
        slot = rune;
        SavePlayerDate();
        return;
    }
}

}  // namespace game
