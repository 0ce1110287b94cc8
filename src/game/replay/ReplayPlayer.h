#pragma once
// Plays a replay back in a world: the recorded seed, settings and start files, the lobby,
// then frame by frame the recorded deltas and inputs, checking every recorded hash as the
// world computes its own. Used headless by --verify-replay, in the window by --replay, and by
// a resumed run, which plays its file to the last complete frame and then records on:
//
//   ReplayData data;  LoadReplay(path, data, why);           // read, refuse another build
//   ReplayPlayer p(world, data);  p.Begin(why);               // in a fresh data folder
//   while (p.StepFrame()) {}                                  // or p.RunTo(frame)
//   p.mismatch() / p.Finish()                                 // first difference, end check
//   world.System<ReplayRecorder>().Unmute(path, why);         // a resume records on
//
// The player steps the world itself (World::Step with the recorded delta), so it also
// drives a window frame by frame at any speed. Nothing real reaches the simulation while it
// plays: the inputs it takes come from the file (ReplayInputs.h).
#include <cstdint>
#include <string>

#include "game/replay/ReplayFile.h"

namespace platform {
class World;
}

namespace game {

/// Why a replay cannot be played here.
enum class ReplayLoad {
    ok,
    unreadable,  // the file cannot be read (why: the system's reason)
    malformed,   // not a replay, or a damaged one
    refused,     // another simulation version or simulation content: it would not match
};

/// Reads the file and checks it against this build. `note` receives a line when only the
/// build id differs (information, not a refusal).
ReplayLoad LoadReplay(const std::string& path, ReplayData& data, std::string& why,
                      std::string& note);

struct ReplayMismatch {
    bool found = false;
    uint32_t frame = 0;
    uint32_t fixedStep = 0;  // 0 for the end of the run
    int part = -1;           // StatePart
    uint64_t recorded = 0, replayed = 0;
    /// "frame F (fixed step S): the units differ (recorded 0x..., replayed 0x...)".
    std::string Text() const;
};

class ReplayPlayer {
public:
    ReplayPlayer(platform::World& world, const ReplayData& data);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Seeds the stream, places the start files in the current data folder (make it a fresh
    /// one), loads the lobby and applies the start settings. False with the reason.
    bool Begin(std::string& why);
    /// Steps the next recorded frame; false when none is left (nothing stepped).
    bool StepFrame();
    /// Steps frames until `frame` has been stepped, the file ends or a hash differs.
    void RunTo(uint32_t frame);
    /// After the last frame: checks the recorded end hashes (when the run ended) and stops
    /// checking. Returns whether every checked hash matched.
    bool Finish();

    const ReplayMismatch& mismatch() const { return mismatch_; }
    uint32_t frame() const { return frame_; }
    uint32_t frameCount() const { return static_cast<uint32_t>(data_.deltas.size()); }
    size_t checkedCount() const { return checked_; }
    bool done() const { return frame_ >= frameCount(); }

private:
    void Check(const ReplayCheckpoint& c);

    platform::World& world_;
    const ReplayData& data_;
    uint32_t frame_ = 0;
    size_t nextCheck_ = 0;
    size_t nextInput_ = 0;
    size_t checked_ = 0;
    ReplayMismatch mismatch_;
};

}  // namespace game
