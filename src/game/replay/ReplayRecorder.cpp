#include "game/replay/ReplayRecorder.h"

#include <cstdio>

#include "platform/core/World.h"

namespace game {

ReplayRecorder::ReplayRecorder(platform::World& world) : world_(world) {
    chunk_.reserve(64 * 1024 + 16);
}

ReplayRecorder::~ReplayRecorder() {
    // The world is going: its objects may be gone already, so no hashes, only what gathered
    // (a run cut short reads as unfinished).
    if (state_ == State::recording) Write(true);
}

ReplayRecorder* ReplayRecorder::Active() {
    if (!platform::World::HasCurrent()) return nullptr;
    ReplayRecorder* r = platform::World::Current().FindSystem<ReplayRecorder>();
    return r && r->active() ? r : nullptr;
}

bool ReplayRecorder::Start(const ReplayHeader& header, const std::string& path, std::string& why,
                           const ReplayRecordOptions& options) {
    if (!file_.Open(path, true, why)) return false;
    const std::vector<uint8_t> head = ReplayWriter::HeaderBytes(header);
    if (!file_.Append(head.data(), head.size())) {
        why = "cannot write the header";
        file_.Close();
        return false;
    }
    header_ = header;
    options_ = options;
    state_ = State::recording;
    startFrame_ = world_.clock().frameCount;
    fixedSteps_ = 0;
    lastWrite_ = world_.clock().unscaledTime;
    return true;
}

void ReplayRecorder::StartMuted(const ReplayHeader& header,
                                std::function<void(const ReplayCheckpoint&)> listener) {
    header_ = header;
    listener_ = std::move(listener);
    state_ = State::muted;
    startFrame_ = world_.clock().frameCount;
    fixedSteps_ = 0;
}

bool ReplayRecorder::Unmute(const std::string& path, std::string& why,
                            const ReplayRecordOptions& options) {
    if (state_ != State::muted) {
        why = "the recorder is not checking a replay";
        return false;
    }
    if (!file_.Open(path, false, why)) return false;
    options_ = options;
    state_ = State::recording;
    lastWrite_ = world_.clock().unscaledTime;
    return true;
}

uint32_t ReplayRecorder::frame() const {
    return static_cast<uint32_t>(world_.clock().frameCount - startFrame_);
}

ReplayCheckpoint ReplayRecorder::CheckpointNow() const {
    const StateHashes h = HashState(world_);
    ReplayCheckpoint c;
    c.frame = frame();
    c.fixedStep = fixedSteps_;
    c.parts = kStateParts;
    for (int i = 0; i < kStateParts; ++i) c.hash[i] = h.part[i];
    return c;
}

void ReplayRecorder::FixedStep(platform::World&) {
    if (state_ != State::recording && state_ != State::muted) return;
    ++fixedSteps_;
    if (header_.checkEvery == 0 || fixedSteps_ % header_.checkEvery != 0) return;
    const ReplayCheckpoint c = CheckpointNow();
    if (state_ == State::recording) writer_.Checkpoint(c);
    if (listener_) listener_(c);
}

void ReplayRecorder::Input(platform::World& world) {
    // The first call of every frame: the delta the frame's steps were given.
    if (state_ == State::recording) writer_.Frame(world.clock().unscaledDeltaTime);
}

void ReplayRecorder::NoteInput(uint8_t channel, const uint8_t* bytes, uint8_t size) {
    if (state_ == State::recording) writer_.Input(frame(), channel, bytes, size);
}

void ReplayRecorder::Draw(platform::World& world) {
    if (state_ != State::recording) return;
    const bool timeUp = options_.flushSeconds > 0 &&
                        world.clock().unscaledTime - lastWrite_ >= options_.flushSeconds;
    if (writer_.pending() >= options_.flushBytes || timeUp) Write(options_.sync);
}

void ReplayRecorder::Write(bool sync) {
    writer_.TakeChunk(chunk_);
    lastWrite_ = world_.clock().unscaledTime;
    if (chunk_.empty()) return;
    if (!file_.Append(chunk_.data(), chunk_.size())) {
        Stop("cannot be written");
        return;
    }
    if (sync) file_.Sync();
}

void ReplayRecorder::Stop(const char* why) {
    std::fprintf(stderr, "riftrooms: replay %s %s; the run is no longer recorded\n",
                 file_.path().c_str(), why);
    file_.Close();
    state_ = State::finished;
}

void ReplayRecorder::Flush() {
    if (state_ == State::recording) Write(options_.sync);
}

void ReplayRecorder::Finish() {
    if (state_ == State::idle || state_ == State::finished) return;
    if (state_ == State::recording) {
        const ReplayCheckpoint c = CheckpointNow();
        writer_.End(c);
        Write(true);
        file_.Close();
    }
    state_ = State::finished;
}

}  // namespace game
