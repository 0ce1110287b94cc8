#pragma once
// The replay file: what a run's simulation was given, frame by frame, and checkpoints of
// what it computed. This file knows the layout only; what the settings, start files and
// input channels mean is the recorder's and the player's business (docs/replay.md).
//
// Layout (little-endian):
//   "RIFTRPLY"  u32 format version  u32 header length  u32 header checksum  header
//   chunk*      each: u32 payload length, u32 checksum (FNV-1a 32 of the payload), payload
// A chunk is what one flush wrote. A reader keeps every whole chunk and drops a torn or
// garbled last one (a crash in the middle of a write), so a file cut at any byte reads as
// the run up to its last flush.
//
// Records inside chunks: a tag byte, then
//   'D' u32 delta bits, u32 frames      the next `frames` frames stepped by this delta
//   'I' u32 frame, u8 channel, u8 size, size bytes   an input the simulation took in frame
//   'H' u32 frame, u32 fixed step, u8 parts, parts x u64   state hashes after that step
//   'E' u32 frame, u8 parts, parts x u64  the run ended after that frame, with its hashes
// Frames are numbered from 1 (the first frame stepped after recording began).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

inline constexpr uint32_t kReplayFormatVersion = 1;
inline constexpr int kReplayMaxParts = 8;

struct ReplayHeader {
    int simVersion = 0;
    std::string contentHash;
    std::string buildId;  // information only
    uint64_t seed = 0;
    uint32_t checkEvery = 30;  // fixed steps between hash checkpoints
    std::vector<std::string> partNames;
    /// Settings in force at the start that change the simulation, by name.
    std::vector<std::pair<std::string, std::string>> settings;
    /// Files the run read at its start (the rune saves): path under the data folder, text.
    std::vector<std::pair<std::string, std::string>> files;

    /// The value of a setting, or `otherwise`.
    std::string Setting(const std::string& name, const std::string& otherwise = "") const;
};

struct ReplayCheckpoint {
    uint32_t frame = 0;
    uint32_t fixedStep = 0;
    int parts = 0;
    uint64_t hash[kReplayMaxParts] = {};
};

struct ReplayInput {
    uint32_t frame = 0;
    uint8_t channel = 0;
    uint8_t size = 0;
    uint32_t offset = 0;  // of its bytes in ReplayData::payload
};

/// A replay read whole.
struct ReplayData {
    ReplayHeader header;
    std::vector<float> deltas;        // frame k (1-based) stepped by deltas[k - 1]
    std::vector<ReplayInput> inputs;  // in the order they were taken
    std::vector<uint8_t> payload;     // the inputs' bytes
    std::vector<ReplayCheckpoint> checkpoints;
    bool ended = false;     // the run reached its end (an 'E' record)
    ReplayCheckpoint end;   // its hashes, when ended
    bool tornTail = false;  // a torn last chunk was dropped
};

/// Builds the bytes of a replay: the header once, then records into a buffer reserved up
/// front; TakeChunk hands out what gathered as one framed chunk for the caller to append.
/// Nothing allocates after construction unless a chunk outgrows the reserve.
class ReplayWriter {
public:
    explicit ReplayWriter(size_t reserve = 64 * 1024);

    /// The file's start: magic, version and the header.
    static std::vector<uint8_t> HeaderBytes(const ReplayHeader& h);

    void Frame(float delta);
    void Input(uint32_t frame, uint8_t channel, const uint8_t* bytes, uint8_t size);
    void Checkpoint(const ReplayCheckpoint& c);
    void End(const ReplayCheckpoint& c);
    /// Bytes gathered since the last chunk (the open run of deltas included).
    size_t pending() const { return records_.size() + (runFrames_ ? 9 : 0); }
    /// Closes the open run and frames what gathered as one chunk into `out` (replaced;
    /// empty when nothing gathered). `out` keeps its capacity, so reuse it.
    void TakeChunk(std::vector<uint8_t>& out);

private:
    void CloseRun();
    void Put8(uint8_t v) { records_.push_back(v); }
    void Put32(uint32_t v);
    void Put64(uint64_t v);

    std::vector<uint8_t> records_;
    uint32_t runBits_ = 0;
    uint32_t runFrames_ = 0;
};

enum class ReplayReadResult { ok, bad };

/// Reads a replay's bytes. `bad` with the reason in `why` when the start is not a replay
/// header or a whole chunk holds a malformed record; a torn last chunk is dropped
/// (data.tornTail) and reads ok.
ReplayReadResult ReadReplay(const std::vector<uint8_t>& bytes, ReplayData& data, std::string& why);

}  // namespace game
