#include "testbed/arena/Arena.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <ostream>

#include "game/frame/GameManager.h"
#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/arena/ArenaWaves.h"

namespace game {

namespace {
// Returns the first director in the world's object order, or null when no object carries one.
ArenaWaves* FindDirector(platform::World& world) {
    for (platform::GameObject* o : world.objects())
        if (auto* a = o->GetComponent<ArenaWaves>()) return a;
    return nullptr;
}

const char* SkillText(int v) { return NameOf(static_cast<SkillName>(v)); }

// An entry whose template does not resolve gives an empty string, so callers never have to handle
// null.
const char* EntryName(const SpawnEnemDate& e) {
    const platform::GameObject* t = e.enemy.Get();
    return t ? t->name().c_str() : "";
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Returns false in every case, so a caller can report and leave in one statement. A null error
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

/// Keeps the table's entries of the named kinds, in the table's order.
bool LimitKinds(ArenaWaves& a, const std::vector<std::string>& kinds, std::string* error) {
    // All names are checked before the table is changed, so an unknown kind leaves it as it was.
    std::vector<std::string> known;
    for (const SpawnEnemDate& e : a.enemDate) known.emplace_back(EntryName(e));
    for (const std::string& k : kinds)
        if (std::find(known.begin(), known.end(), k) == known.end())
            return Fail(error, "--kinds: no monster kind \"" + k +
                                   "\" in the arena (known: " + Listed(known) + ")");
    // Entries keep their weights, so the remaining kinds keep their odds relative to each other:
    // weights 3 and 1 left from a total of 10 are now drawn 3 to 1 out of 4. A kind named twice
    // does not double its entry.
    std::vector<SpawnEnemDate> kept;
    for (const SpawnEnemDate& e : a.enemDate)
        if (std::find(kinds.begin(), kinds.end(), EntryName(e)) != kinds.end()) kept.push_back(e);
    a.enemDate = std::move(kept);
    return true;
}

// Names are collected while searching, so a miss can list the whole catalog. Without a game
// manager or catalog the search fails with an empty list.
bool ChooseHero(ArenaWaves& a, const std::string& name, std::string* error) {
    GameManager* gm = GameManager::Instance();
    const GameConf* conf = gm ? gm->GameConf() : nullptr;
    std::vector<std::string> known;
    if (conf)
        for (const TemplateRef& h : conf->heroList)
            if (const platform::GameObject* t = h.Get()) {
                if (t->name() == name) {
                    a.heroPrafe = h;
                    return true;
                }
                known.push_back(t->name());
            }
    return Fail(error, "--hero: no hero \"" + name + "\" (known: " + Listed(known) + ")");
}
}  // namespace

ArenaWaves* SetupArena(platform::World& world, const ArenaOptions& options, std::string* error) {
    platform::Assets::EnsureDefaultContent();
    world.LoadScene(std::string("arena"));
    ArenaWaves* a = FindDirector(world);
    if (!a) {
        Fail(error, "the arena scene has no ArenaWaves director");
        return nullptr;
    }
    // These settings must be in place before StartArena runs, because it places heroPrafe and
    // warms the pool from the table and wave size. The limit is copied even when 0, which means no
    // limit, while a wave size of 0 keeps the scene's own.
    a->waveLimit = options.waves;
    if (options.waveSize > 0) a->waveSize = options.waveSize;
    if (!options.kinds.empty() && !LimitKinds(*a, options.kinds, error)) return nullptr;
    if (!options.hero.empty() && !ChooseHero(*a, options.hero, error)) return nullptr;
    return a;
}

int RunArena(const ArenaOptions& options, std::ostream& out, std::ostream& err) {
    platform::World world;
    platform::HeadlessDriver driver(world, options.seed);
    ArenaWaves* a = nullptr;
    std::string error;
    try {
        a = SetupArena(world, options, &error);
    } catch (const std::exception& e) {
        err << "riftrooms: bad content: " << e.what() << "\n";
        return 3;
    }
    if (!a) {
        // A wrong --kinds or --hero is the command line's fault; anything else the scene's.
        const bool commandLine = error.rfind("--", 0) == 0;
        err << "riftrooms: " << (commandLine ? "" : "bad content: ") << error << "\n";
        return commandLine ? 2 : 3;
    }
    const std::string who =
        options.hero.empty() || options.hero == "RookieNight" ? "knight" : options.hero;
    platform::Ref<ArenaWaves> director = a;
    size_t printed = 0;
    char line[160];
    auto flush = [&] {
        ArenaWaves* d = director.Get();
        if (!d) return;
        for (; printed < d->records.size(); ++printed) {
            const ArenaWaves::WaveRecord& r = d->records[printed];
            std::snprintf(line, sizeof line, "wave %d: %d monsters, %.2f s, %s HP %d/%d%s%s%s\n",
                          r.index, r.monsters, r.seconds, who.c_str(), r.heroHp, r.heroHpMax,
                          r.cleared ? "" : " (", r.cleared ? "" : who.c_str(),
                          r.cleared ? "" : " fell)");
            out << line;
        }
    };
    const bool done = driver.Until(
        [&] {
            flush();
            ArenaWaves* d = director.Get();
            return !d || d->finished;
        },
        options.maxSeconds);
    flush();
    ArenaWaves* d = director.Get();
    if (d && options.logCasts) {
        // Every skill of the hero's kit, cast or not, so an unused one shows as x0.
        out << who << " casts:";
        bool first = true;
        auto show = [&](const Skill& s) {
            if (s.skillName == SkillName::no) return;
            const int n = d->HeroCasts()[static_cast<size_t>(s.skillName) % d->HeroCasts().size()];
            out << (first ? " " : ", ") << SkillText(static_cast<int>(s.skillName)) << " x" << n;
            first = false;
        };
        if (UnitBace* h = d->hero.Get()) {
            const SkillUnit& su = h->skills;
            for (const Skill* s : {&su.passive, &su.attack, &su.skill, &su.ultimate, &su.item})
                show(*s);
        }
        out << (first ? " none\n" : "\n");
    }
    int cleared = 0;
    if (d)
        for (const auto& r : d->records) cleared += r.cleared ? 1 : 0;
    const bool won = d && !d->heroDied && (options.waves <= 0 || cleared >= options.waves);
    const bool fell = d && d->heroDied;
    if (!done) out << "arena: time limit reached\n";
    out << "arena: " << cleared << " waves cleared, " << who
        << (won    ? " stands"
            : fell ? " fell"
                   : " stands, out of time")
        << "\n";
    return won ? 0 : 1;
}

}  // namespace game
