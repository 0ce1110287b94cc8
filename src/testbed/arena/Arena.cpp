#include "testbed/arena/Arena.h"

#include <cstdio>
#include <exception>
#include <ostream>

#include "game/units/UnitBace.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/loop/HeadlessDriver.h"
#include "testbed/arena/ArenaWaves.h"

namespace game {

namespace {
ArenaWaves* FindDirector(platform::World& world) {
    for (platform::GameObject* o : world.objects())
        if (auto* a = o->GetComponent<ArenaWaves>()) return a;
    return nullptr;
}

const char* SkillText(int v) { return NameOf(static_cast<SkillName>(v)); }
}  // namespace

ArenaWaves* SetupArena(platform::World& world, const ArenaOptions& options) {
    platform::Assets::EnsureDefaultContent();
    world.LoadScene(std::string("arena"));
    ArenaWaves* a = FindDirector(world);
    if (!a) return nullptr;
    a->waveLimit = options.waves;
    if (options.waveSize > 0) a->waveSize = options.waveSize;
    return a;
}

int RunArena(const ArenaOptions& options, std::ostream& out) {
    platform::World world;
    platform::HeadlessDriver driver(world, options.seed);
    ArenaWaves* a = nullptr;
    try {
        a = SetupArena(world, options);
    } catch (const std::exception& e) {
        out << "arena: " << e.what() << "\n";
        return 3;
    }
    if (!a) {
        out << "arena: the arena scene has no ArenaWaves director\n";
        return 3;
    }
    platform::Ref<ArenaWaves> director = a;
    size_t printed = 0;
    char line[160];
    auto flush = [&] {
        ArenaWaves* d = director.Get();
        if (!d) return;
        for (; printed < d->records.size(); ++printed) {
            const ArenaWaves::WaveRecord& r = d->records[printed];
            std::snprintf(line, sizeof line, "wave %d: %d monsters, %.2f s, knight HP %d/%d%s\n", r.index,
                          r.monsters, r.seconds, r.heroHp, r.heroHpMax, r.cleared ? "" : " (knight fell)");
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
        // Every skill of the knight's kit, cast or not, so an unused one shows as x0.
        out << "knight casts:";
        bool first = true;
        auto show = [&](const Skill& s) {
            if (s.skillName == SkillName::no) return;
            const int n = d->HeroCasts()[static_cast<size_t>(s.skillName) % d->HeroCasts().size()];
            out << (first ? " " : ", ") << SkillText(static_cast<int>(s.skillName)) << " x" << n;
            first = false;
        };
        if (UnitBace* h = d->hero.Get()) {
            const SkillUnit& su = h->skills;
            for (const Skill* s : {&su.passive, &su.attack, &su.skill, &su.ultimate, &su.item}) show(*s);
        }
        out << (first ? " none\n" : "\n");
    }
    int cleared = 0;
    if (d)
        for (const auto& r : d->records) cleared += r.cleared ? 1 : 0;
    const bool won = d && !d->heroDied && (options.waves <= 0 || cleared >= options.waves);
    const bool fell = d && d->heroDied;
    if (!done) out << "arena: time limit reached\n";
    out << "arena: " << cleared << " waves cleared, "
        << (won ? "knight stands" : fell ? "knight fell" : "knight stands, out of time") << "\n";
    return won ? 0 : 1;
}

}  // namespace game
