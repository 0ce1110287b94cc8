#include "game/replay/ReplaySession.h"

#include <algorithm>
#include <filesystem>

#include "game/control/PlayerManager.h"
#include "game/frame/Settings.h"
#include "game/frame/SimId.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/StateHashes.h"
#include "platform/content/Assets.h"
#include "platform/core/World.h"
#include "platform/files/Files.h"

namespace game {

namespace {

constexpr const char* kSettingsFile = "settings.json";

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ",") + n;
    return s;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < s.size()) {
        size_t comma = s.find(',', at);
        if (comma == std::string::npos) comma = s.size();
        out.push_back(s.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

// The rune saves, in name order, as paths under the data folder.
std::vector<std::string> RuneSaves() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = fs::path(platform::Files::PersistentDataPath()) / "Rune";
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (it->is_regular_file(ec) && n.rfind("Rune", 0) == 0 && it->path().extension() == ".json")
            names.push_back("Rune/" + n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool MakeReplayHeader(uint64_t seed, const std::string& buildId, bool settingsFromFile,
                      ReplayHeader& out, std::string& why) {
    // One content hash per process: the content does not change under a running game.
    static SimId id;
    static bool known = false;
    if (!known) {
        if (!ComputeSimId(platform::Assets::DefaultContentDir(), id, why)) return false;
        known = true;
    }
    out = ReplayHeader{};
    out.simVersion = id.version;
    out.contentHash = id.contentHash;
    out.buildId = buildId;
    out.seed = seed;
    for (int i = 0; i < kStateParts; ++i) out.partNames.emplace_back(StatePartName(i));
    if (const PlayerManager* pm = PlayerManager::Instance()) {
        out.settings.emplace_back("hero", pm->autoHeroName);
        out.settings.emplace_back("companionsFixed", pm->companionsFixed ? "1" : "0");
        out.settings.emplace_back("companions", Joined(pm->autoCompanionNames));
    }
    out.settings.emplace_back("howToWanted", Settings::howToWanted() ? "1" : "0");
    out.settings.emplace_back("settingsFromFile", settingsFromFile ? "1" : "0");
    const std::string data = platform::Files::PersistentDataPath();
    std::vector<std::string> files = RuneSaves();
    if (settingsFromFile) files.emplace_back(kSettingsFile);
    for (const std::string& f : files) {
        std::string text;
        if (platform::Files::ReadAllText(data + "/" + f, text)) out.files.emplace_back(f, text);
    }
    return true;
}

std::string NewReplayPath(std::string& why) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(platform::Files::PersistentDataPath()) / "replays";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        why = dir.string() + ": " + ec.message();
        return "";
    }
    long highest = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string n = it->path().stem().string();
        if (n.rfind("run-", 0) != 0 || it->path().extension() != ".rrp") continue;
        char* end = nullptr;
        const long k = std::strtol(n.c_str() + 4, &end, 10);
        if (end && *end == '\0' && k > highest) highest = k;
    }
    return (dir / ("run-" + std::to_string(highest + 1) + ".rrp")).string();
}

bool StartRunRecording(platform::World& world, uint64_t seed, const std::string& buildId,
                       bool settingsFromFile, std::string& why) {
    ReplayHeader h;
    if (!MakeReplayHeader(seed, buildId, settingsFromFile, h, why)) return false;
    const std::string path = NewReplayPath(why);
    if (path.empty()) return false;
    ReplayRecordOptions o;
    // A headless run is the tests' and the sweeps': written at its end, no disk syncs.
    if (!settingsFromFile) {
        o.flushSeconds = 0;
        o.sync = false;
    }
    if (!world.System<ReplayRecorder>().Start(h, path, why, o)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

bool PlaceStartFiles(const ReplayHeader& header, std::string& why) {
    const std::string data = platform::Files::PersistentDataPath();
    for (const auto& [name, text] : header.files) {
        // Only plain names under the data folder: a replay from elsewhere writes nowhere else.
        if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
            why = "the start file \"" + name + "\" is not a path inside the data folder";
            return false;
        }
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos &&
            !platform::Files::CreateDirectory(data + "/" + name.substr(0, slash))) {
            why = "cannot make " + data + "/" + name.substr(0, slash);
            return false;
        }
        if (!platform::Files::WriteAllText(data + "/" + name, text)) {
            why = "cannot write " + data + "/" + name;
            return false;
        }
    }
    if (header.Setting("settingsFromFile") == "1") Settings::LoadCurrent();
    Settings::SetHowToWanted(header.Setting("howToWanted") == "1");
    return true;
}

void ApplyStartSettings(const ReplayHeader& header) {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return;
    pm->autoHeroName = header.Setting("hero");
    pm->companionsFixed = header.Setting("companionsFixed") == "1";
    pm->autoCompanionNames = Split(header.Setting("companions"));
}

}  // namespace game
