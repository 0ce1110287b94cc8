#include "game/frame/RunHistory.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "game/lobby/SeedCode.h"
#include "platform/content/Json.h"
#include "platform/content/JsonText.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// "<folder>/history.json" -> "<folder>/history.corrupt<n>.json" (n empty for 1), as the
// settings and the rune saves name theirs.
std::string AsideName(const std::string& path, int n) {
    const fs::path p(path);
    return ((p.parent_path() / p.stem()).string() + ".corrupt" +
            (n > 1 ? std::to_string(n) : std::string()) + ".json");
}

bool ReadEntry(const platform::Json& j, RunHistoryEntry& e) {
    if (!j.is_object()) return false;
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return !required;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text("hero", e.hero, true)) return false;
    if (auto it = j.find("companions"); it != j.end()) {
        if (!it->is_array() || it->size() > 2) return false;
        for (const auto& c : *it) {
            if (!c.is_string()) return false;
            e.companions.push_back(c.get<std::string>());
        }
    }
    auto rooms = j.find("rooms");
    if (rooms == j.end() || !rooms->is_number_integer()) return false;
    const long long r = rooms->get<long long>();
    if (r < 0 || r > 1000) return false;
    e.rooms = static_cast<int>(r);
    std::string result;
    if (!text("result", result, true)) return false;
    if (result == "clear")
        e.result = RunHistoryEntry::Result::clear;
    else if (result == "over")
        e.result = RunHistoryEntry::Result::over;
    else if (result == "left")
        e.result = RunHistoryEntry::Result::left;
    else
        return false;
    auto secs = j.find("gameSeconds");
    if (secs == j.end() || !secs->is_number()) return false;
    const double s = secs->get<double>();
    if (!std::isfinite(s) || s < 0 || s > 1e7) return false;
    e.gameSeconds = static_cast<float>(s);
    std::string ended;
    if (!text("ended", ended, true) || !platform::WallClock::ParseIso(ended, e.ended)) return false;
    if (auto it = j.find("seed"); it != j.end()) {
        if (!it->is_number_unsigned()) return false;
        e.seeded = true;
        e.seed = it->get<uint64_t>();
    }
    std::string code;
    if (!text("code", code, false)) return false;
    if (!text("replay", e.replay, false)) return false;
    return e.replay.empty() || RunHistory::PlainFileName(e.replay);
}

const char* ResultName(RunHistoryEntry::Result r) {
    switch (r) {
        case RunHistoryEntry::Result::clear: return "clear";
        case RunHistoryEntry::Result::left: return "left";
        case RunHistoryEntry::Result::over: break;
    }
    return "over";
}

// Messages already given in this process (one per file and kind of trouble).
bool FirstTime(const std::string& what) {
    static std::set<std::string> said;
    return said.insert(what).second;
}

struct Store {
    bool loaded = false;
    std::string path;     // the file the list was read from
    bool maySave = true;  // false once the file could not be read: it is the player's
    std::vector<RunHistoryEntry> runs;
};

Store& TheStore() {
    static Store s;
    return s;
}

std::string& CurrentReplayName() {
    static std::string name;
    return name;
}

}  // namespace

std::string RunHistory::DefaultPath() {
    return (fs::path(platform::Files::PersistentDataPath()) / "history.json").string();
}

std::string RunHistory::ReplayFolder() {
    return (fs::path(platform::Files::PersistentDataPath()) / "replays").string();
}

bool RunHistory::PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0' || static_cast<unsigned char>(c) < 32)
            return false;
    return true;
}

RunHistory::LoadResult RunHistory::Load(const std::string& path, std::vector<RunHistoryEntry>& out,
                                        std::string* message) {
    out.clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return LoadResult::missing;
    std::string text;
    if (!platform::Files::FileExists(path) || !platform::Files::ReadAllText(path, text)) {
        if (message)
            *message = "riftrooms: cannot read the run history " + path +
                       "; this session's runs are not added to it, and the file is left as it is";
        return LoadResult::unreadable;
    }
    platform::Json j = platform::JsonText::ParseOrNull(text);
    std::vector<RunHistoryEntry> runs;
    bool ok = j.is_object() && j.contains("runs") && j["runs"].is_array() &&
              j.contains("version") && j["version"].is_number_integer() &&
              j["version"].get<long long>() == kVersion;
    if (ok)
        for (const auto& r : j["runs"]) {
            RunHistoryEntry e;
            if (!ReadEntry(r, e)) {
                ok = false;
                break;
            }
            runs.push_back(std::move(e));
        }
    if (ok) {
        if (runs.size() > static_cast<size_t>(kKept)) runs.erase(runs.begin(), runs.end() - kKept);
        out = std::move(runs);
        return LoadResult::loaded;
    }
    std::string aside;
    for (int n = 1; n < 1000; ++n) {
        aside = AsideName(path, n);
        if (!platform::Files::FileExists(aside)) break;
    }
    fs::rename(path, aside, ec);
    if (message)
        *message = ec ? "riftrooms: the run history " + path +
                            " is damaged and cannot be moved aside; starting a new one"
                      : "riftrooms: the run history " + path + " is damaged; kept it as " + aside +
                            " and starting a new one";
    // A file that could not be moved must not be written over either.
    return ec ? LoadResult::unreadable : LoadResult::keptAside;
}

std::string RunHistory::ToText(const std::vector<RunHistoryEntry>& runs) {
    platform::Json j;
    j["version"] = kVersion;
    j["runs"] = platform::Json::array();
    for (const RunHistoryEntry& e : runs) {
        platform::Json r;
        r["hero"] = e.hero;
        r["companions"] = e.companions;
        r["rooms"] = e.rooms;
        r["result"] = ResultName(e.result);
        r["gameSeconds"] = std::round(static_cast<double>(e.gameSeconds) * 100.0) / 100.0;
        r["ended"] = platform::WallClock::Iso(e.ended);
        if (e.seeded) {
            r["seed"] = e.seed;
            if (std::string code = SeedCode::Encode(e.seed); !code.empty()) r["code"] = code;
        }
        if (!e.replay.empty()) r["replay"] = e.replay;
        j["runs"].push_back(std::move(r));
    }
    return j.dump(1) + "\n";
}

bool RunHistory::Add(const std::string& path, const std::string& replayFolder,
                     std::vector<RunHistoryEntry>& list, const RunHistoryEntry& entry) {
    std::vector<RunHistoryEntry> next = list;
    next.push_back(entry);
    std::vector<RunHistoryEntry> dropped;
    if (next.size() > static_cast<size_t>(kKept)) {
        const auto cut = next.end() - kKept;
        dropped.assign(next.begin(), cut);
        next.erase(next.begin(), cut);
    }
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !platform::Files::CreateDirectory(dir.string())) return false;
    if (!platform::Files::WriteAllText(path, ToText(next))) return false;
    list = std::move(next);
    // Only now, with the new list in place, do the dropped runs' replays go.
    for (const RunHistoryEntry& d : dropped) {
        if (d.replay.empty() || !PlainFileName(d.replay)) continue;
        bool stillNamed = false;
        for (const RunHistoryEntry& k : list) stillNamed = stillNamed || k.replay == d.replay;
        if (stillNamed) continue;
        std::error_code ec;
        fs::remove(fs::path(replayFolder) / d.replay, ec);
    }
    return true;
}

const std::vector<RunHistoryEntry>& RunHistory::Current() {
    Store& s = TheStore();
    const std::string path = DefaultPath();
    if (!s.loaded || s.path != path) {
        s.loaded = true;
        s.path = path;
        std::string message;
        const LoadResult r = Load(path, s.runs, &message);
        s.maySave = r != LoadResult::unreadable;
        if ((r == LoadResult::keptAside || r == LoadResult::unreadable) && FirstTime(path))
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    return s.runs;
}

void RunHistory::Record(const RunHistoryEntry& entry) {
    Current();
    Store& s = TheStore();
    if (s.maySave && Add(DefaultPath(), ReplayFolder(), s.runs, entry)) return;
    // Not written: this session still lists the run.
    s.runs.push_back(entry);
    if (s.runs.size() > static_cast<size_t>(kKept)) s.runs.erase(s.runs.begin());
    if (s.maySave && FirstTime("write " + DefaultPath()))
        std::fprintf(stderr,
                     "riftrooms: cannot write the run history %s; this session's runs are kept "
                     "only until the game ends\n",
                     DefaultPath().c_str());
}

void RunHistory::Forget() {
    Store& s = TheStore();
    s.loaded = false;
    s.maySave = true;
    s.runs.clear();
}

const std::string& RunHistory::currentReplay() { return CurrentReplayName(); }

void RunHistory::SetCurrentReplay(std::string name) { CurrentReplayName() = std::move(name); }

}  // namespace game
