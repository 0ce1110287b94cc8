#pragma once
// Records the run a world plays into a replay file (ReplayFile.h): every frame's delta as
// the simulation got it (a hit-stop's zero included), every input the simulation took, in
// the game's own terms (ReplayInputs.h), and every `checkEvery` fixed steps the state hashes
// (StateHashes.h). The same system checks a replay as it plays back: muted, it computes the
// checkpoints and hands them to a listener but writes nothing, and Unmute turns it into the
// recorder of the run from there on (a resumed run goes on appending to its own file).
//
// The fixed step only appends to a buffer reserved at the start; the buffer goes to the
// file at the end of a frame, once `flushBytes` gathered or `flushSeconds` of unscaled time
// passed since the last write, and on Flush and Finish. A write that fails stops the
// recording (one line on stderr) and the game plays on.
//
// One recorder per world, made with World::System<ReplayRecorder>() before the first frame
// it records.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"
#include "game/replay/StateHashes.h"
#include "platform/core/WorldSystem.h"
#include "platform/files/AppendFile.h"

namespace game {

struct ReplayRecordOptions {
    size_t flushBytes = 32 * 1024;
    float flushSeconds = 5;  // unscaled seconds; 0: only on size, Flush and Finish
    bool sync = true;        // fsync each write (the window: a killed app keeps its run)
};

class ReplayRecorder : public platform::WorldSystem {
public:
    static constexpr platform::SystemOrder kOrder = platform::SystemOrder::Watchers;
    explicit ReplayRecorder(platform::World& world);
    ~ReplayRecorder() override;

    /// The recorder of the current world while it records or checks, else nullptr.
    static ReplayRecorder* Active();

    /// Starts a new file at `path` with the header (the folder must exist); frames count from
    /// the next one stepped. False with the reason when the file cannot be made.
    bool Start(const ReplayHeader& header, const std::string& path, std::string& why,
               const ReplayRecordOptions& options = {});
    /// Starts checking without a file: listener hears every checkpoint as it is computed.
    void StartMuted(const ReplayHeader& header,
                    std::function<void(const ReplayCheckpoint&)> listener);
    /// From the next frame on, records into `path` by appending (the file already holds the
    /// frames played so far). False with the reason when it cannot be opened.
    bool Unmute(const std::string& path, std::string& why, const ReplayRecordOptions& options = {});

    /// An input the simulation takes this frame (at most 255 bytes; see ReplayInputs.h).
    void NoteInput(uint8_t channel, const uint8_t* bytes, uint8_t size);
    /// Writes what gathered to the file now.
    void Flush();
    /// Ends the record: the final hashes after the last frame stepped, written out, file
    /// closed. Muted, it only stops checking. Does nothing twice. A recorder destroyed with
    /// its world writes what gathered and leaves the run unfinished.
    void Finish();

    bool recording() const { return state_ == State::recording; }
    bool active() const { return state_ != State::idle; }
    /// Frames stepped since Start (the number of the frame running now, inside a frame).
    uint32_t frame() const;
    uint32_t fixedSteps() const { return fixedSteps_; }
    const std::string& path() const { return file_.path(); }
    /// The hashes of the world's state now, as a checkpoint of the current frame.
    ReplayCheckpoint CheckpointNow() const;

    void FixedStep(platform::World& world) override;
    void Input(platform::World& world) override;
    void Draw(platform::World& world) override;

private:
    enum class State { idle, muted, recording, finished };
    void Write(bool sync);
    void Stop(const char* why);

    platform::World& world_;
    State state_ = State::idle;
    ReplayHeader header_;
    ReplayRecordOptions options_;
    ReplayWriter writer_;
    std::vector<uint8_t> chunk_;
    platform::AppendFile file_;
    std::function<void(const ReplayCheckpoint&)> listener_;
    long startFrame_ = 0;
    uint32_t fixedSteps_ = 0;
    double lastWrite_ = 0;
};

}  // namespace game
