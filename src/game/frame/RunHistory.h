#pragma once
// The run history: the last kKept runs, newest last, each as a summary (hero, companions,
// rooms cleared, clear or over, game time, when it ended, the seed it started from) and the
// name of its replay file. Kept in "history.json" in the persistent data directory; the
// replays themselves lie in its "replays" folder.
//
// File: {"version": 1, "runs": [{"hero": "RookieNight", "companions": ["OrcHead"],
// "rooms": 5, "result": "over" (or "clear", "left"), "gameSeconds": 212.4, "ended":
// "2027-01-03T11:40:00Z", "seed": 123456789, "code": "282H-YKN3", "replay": "NAME"}, ...]}. "seed"
// (and the "code" shown for it, which reading ignores) is there only for a run that started from a
// seed of its own at the portal; "replay" only when the run has a replay. A replay is named by its
// file name alone: a name that reaches out of the replays folder ("../x", "a/b") makes the
// file damaged, so nothing read from it can remove a file elsewhere.
//
// Every write is the platform's atomic write: a crash leaves the old list or the new one.
// Adding the run past kKept drops the oldest, and its replay file goes after the new list is
// in place (a crash in between leaves a replay no entry names, never an entry without its
// replay). A file that is not a history is kept aside as "history.corrupt.json" (then
// ".corrupt2.json", ...) and a new list starts; one that cannot be read (permissions) is
// left as it is and never saved over in this process. Each of these is reported once per
// process, in one line.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct RunHistoryEntry {
    std::string hero;                     // the hero's lobby name ("RookieNight")
    std::vector<std::string> companions;  // none, one or two lobby names
    int rooms = 0;                        // rooms cleared
    enum class Result : uint8_t { clear, over, left };
    Result result = Result::over;  // won, lost, or left from the pause screen
    float gameSeconds = 0;         // game time from the portal to the end
    int64_t ended = 0;             // wall-clock seconds since the epoch (UTC)
    bool seeded = false;           // the run started from a seed of its own at the portal
    uint64_t seed = 0;             // that seed, when seeded
    std::string replay;            // file name in the replays folder; "" none

    bool operator==(const RunHistoryEntry&) const = default;
};

class RunHistory {
public:
    static constexpr int kKept = 25;
    static constexpr int kVersion = 1;

    enum class LoadResult { loaded, missing, keptAside, unreadable };

    /// "<persistent data directory>/history.json".
    static std::string DefaultPath();
    /// "<persistent data directory>/replays".
    static std::string ReplayFolder();
    /// Whether name can name a file in the replays folder: a plain file name, no folder part.
    static bool PlainFileName(const std::string& name);

    /// Reads path into out, oldest first, at most kKept (the newest of a longer list).
    /// message receives one line for the player when the file was kept aside or could not be
    /// read.
    static LoadResult Load(const std::string& path, std::vector<RunHistoryEntry>& out,
                           std::string* message = nullptr);
    /// The file text for a list.
    static std::string ToText(const std::vector<RunHistoryEntry>& runs);
    /// Appends entry to list, drops the oldest past kKept and writes path atomically; then
    /// removes the dropped runs' replay files from replayFolder (those no kept run names).
    /// False (list unchanged) when the file could not be written.
    static bool Add(const std::string& path, const std::string& replayFolder,
                    std::vector<RunHistoryEntry>& list, const RunHistoryEntry& entry);

    /// The history of the default path as this process knows it: read at the first call (and
    /// after Forget), reporting a damaged or unreadable file once on stderr.
    static const std::vector<RunHistoryEntry>& Current();
    /// Adds a finished run to the default path's history; a failure to write is reported
    /// once on stderr and the run is kept in memory for this session.
    static void Record(const RunHistoryEntry& entry);
    /// Reads the file again at the next Current (another data directory, tests).
    static void Forget();

    /// The replay file of the run being played, named by whoever records it; "" none.
    static const std::string& currentReplay();
    static void SetCurrentReplay(std::string name);
};

}  // namespace game
