#pragma once
// The rune manager: for the current hero, the saved rune loadout and its file, the rune
// templates, the copies of each kind the hero holds and the pool random offers are drawn
// from.
//
// One instance: Init registers it (the game manager calls Init when it is created; a second
// manager's Init does nothing). Instance() is none before that and after it is destroyed.
//
// The loadout follows the hero: every hero change (ResetDicRunesWhenHeroChange) reloads the
// hero's file and rebuilds the templates, the counts and the pool. The file is
// <persistent data>/Rune/Rune<UnitName>.json and changes only when a new loadout is created
// and when a rune is kept at the end of a run; every write is the platform's atomic write.
//
// Bad files never crash the game and are never silently destroyed: a file that is not a
// loadout is kept aside as Rune<UnitName>.corrupt.json (then .corrupt2.json, ...) and a new
// loadout replaces it; a file with short arrays keeps the slots it has and the rest read as
// empty. A folder or file that cannot be written gives one line on stderr and the run goes
// on without saving. Each of these lines is given once per file (or folder) and process: the
// file is read again at every hero change.
#include <map>
#include <string>
#include <vector>

#include "game/runes/RuneNpcList.h"
#include "game/runes/Runes.h"
#include "game/runes/RunesList.h"
#include "platform/core/Component.h"

namespace game {

class RuneManager : public platform::Component {
public:
    ~RuneManager() override;

    /// The registered manager, or nullptr.
    static RuneManager* Instance();

    std::string folderPath;  // persistent data directory + "/Rune" (set by Init)
    std::string filePath;    // the current hero's save file; "" before the first hero
    RuneNpcList HeroRunes;
    std::map<RuneName, Runes> dicRunes;   // the eleven templates, in kind order
    std::map<RuneName, int> RunesCount;   // copies held: loadout + chosen this run; no entry for 0
    std::map<int, Runes> dicRunesCanAdd;  // the offer pool, keyed 0, 1, 2, ... in pool order

    /// Registers this manager unless one is registered and sets folderPath.
    void Init();

    /// For the party manager's current hero, in order: the file path (folder created), the
    /// loadout, the templates, the counts (each loadout copy handed to its preset slot of the
    /// in-battle display), the pool, and the in-battle list of gains emptied. Without a hero
    /// nothing happens.
    void ResetDicRunesWhenHeroChange();

    /// Reads HeroRunes from filePath; a missing file is created from a new loadout.
    void LoadPlayerDate();
    /// Writes HeroRunes to filePath (pretty JSON, atomically); false when it could not.
    bool SavePlayerDate();

    /// Builds the templates into dicRunes (a new map).
    void CreatRunesList();

    /// Rebuilds the offer pool: every template whose kind the hero holds fewer than max of.
    void InitDicRunesCanAdd();
    /// The pool has been built (at the first hero change).
    bool HasOfferPool() const { return poolBuilt_; }

    /// Draws one offer and takes its kind out of the pool. The last entry of the pool is
    /// passed over while two or more remain. The offer's count is the rank the hero reaches by
    /// taking it. From an empty pool: a rune of name none (count 0).
    Runes GetRuneByRandomInBattle();
    /// The same draw written into out, whose text storage is reused (the choice screen
    /// draws into a rune it keeps, so a fight start allocates nothing).
    void GetRuneByRandomInBattle(Runes& out);

    /// Puts a rune back at the end of the pool.
    void AddRuneInDicRunesCanAdd(const Runes& rune);

    /// Stores rune in the first empty slot of StartRunes, MiddleRunes, LaterRunes and writes
    /// the file. A full loadout (or a rune of name none) changes nothing.
    void AdSaveHeroRune(RuneNpc rune);

    void OnDestroy() override;

private:
    void SetFilePath();
    void GetNpcRunesCount();
    Runes CreatRune(const Runes& runeBace) const;
    void ResetDicRunesCanAdd();
    // Files rune under key in the offer pool, in a spare entry when one is left.
    void PutOffer(int key, const Runes& rune);

    // A write went wrong: one line the first time for this file (or for the folder, when
    // nothing can be written in it) in this process, then quiet.
    void ReportWriteFailure();
    // Moves a bad file out of the way; false when it could not be moved.
    bool KeepAside(const std::string& why);

    bool poolBuilt_ = false;
    bool canSave_ = true;  // false while the hero's file must not be overwritten
    // Entries taken out of the offer pool, kept with their text storage: the pool is
    // rebuilt at every fight start and shrinks and grows with every offer and choice, and
    // reusing these keeps all of that off the heap.
    std::vector<std::map<int, Runes>::node_type> spareOffers_;
    size_t longestDescription_ = 0;
};

}  // namespace game
