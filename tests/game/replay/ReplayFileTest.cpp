// The replay file's layout: what is written reads back bit for bit, a file cut at any byte
// reads as the run up to its last whole chunk, and damage is told apart from a torn tail.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"

namespace {

using game::ReplayCheckpoint;
using game::ReplayData;
using game::ReplayHeader;
using game::ReplayReadResult;
using game::ReplayWriter;

ReplayHeader Header() {
    ReplayHeader h;
    h.simVersion = 7;
    h.contentHash = "0123456789abcdef";
    h.buildId = "Debug GNU 12";
    h.seed = 0xfedcba9876543210ull;
    h.checkEvery = 30;
    h.partNames = {"units", "physics"};
    h.settings = {{"hero", "DarkMage"}, {"empty", ""}};
    h.files = {{"Rune/RuneDarkMage.json", "{\"slots\": []}\n"}};
    return h;
}

ReplayCheckpoint Check(uint32_t frame, uint32_t step, uint64_t a, uint64_t b) {
    ReplayCheckpoint c;
    c.frame = frame;
    c.fixedStep = step;
    c.parts = 2;
    c.hash[0] = a;
    c.hash[1] = b;
    return c;
}

void Append(std::vector<uint8_t>& file, ReplayWriter& w) {
    std::vector<uint8_t> chunk;
    w.TakeChunk(chunk);
    file.insert(file.end(), chunk.begin(), chunk.end());
}

// Two chunks: frames 1-3 at 1/60 (a hit-stop's zero in frame 2 breaks the run), an input
// in frame 3, a checkpoint; then frames 4-5 and the end.
std::vector<uint8_t> TwoChunks(size_t* firstChunkEnd = nullptr) {
    std::vector<uint8_t> file = ReplayWriter::HeaderBytes(Header());
    ReplayWriter w;
    w.Frame(1.0f / 60);
    w.Frame(0.0f);
    w.Frame(1.0f / 60);
    const uint8_t tap[] = {2, 0xff};
    w.Input(3, 9, tap, 2);
    w.Checkpoint(Check(3, 30, 11, 12));
    Append(file, w);
    if (firstChunkEnd) *firstChunkEnd = file.size();
    w.Frame(1.0f / 60);
    w.Frame(-0.0f);  // another bit pattern: kept apart from +0
    w.End(Check(5, 0, 21, 22));
    Append(file, w);
    return file;
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
    ReplayData d;
    std::string why;
    ASSERT_EQ(game::ReadReplay(TwoChunks(), d, why), ReplayReadResult::ok) << why;
    const ReplayHeader h = Header();
    EXPECT_EQ(d.header.simVersion, h.simVersion);
    EXPECT_EQ(d.header.contentHash, h.contentHash);
    EXPECT_EQ(d.header.buildId, h.buildId);
    EXPECT_EQ(d.header.seed, h.seed);
    EXPECT_EQ(d.header.partNames, h.partNames);
    EXPECT_EQ(d.header.settings, h.settings);
    EXPECT_EQ(d.header.files, h.files);
    EXPECT_EQ(d.header.Setting("hero"), "DarkMage");
    EXPECT_EQ(d.header.Setting("missing", "x"), "x");

    ASSERT_EQ(d.deltas.size(), 5u);
    const float want[] = {1.0f / 60, 0.0f, 1.0f / 60, 1.0f / 60, -0.0f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(d.deltas[i]), std::bit_cast<uint32_t>(want[i])) << i;
    ASSERT_EQ(d.inputs.size(), 1u);
    EXPECT_EQ(d.inputs[0].frame, 3u);
    EXPECT_EQ(d.inputs[0].channel, 9);
    ASSERT_EQ(d.inputs[0].size, 2);
    EXPECT_EQ(d.payload[d.inputs[0].offset + 1], 0xff);
    ASSERT_EQ(d.checkpoints.size(), 1u);
    EXPECT_EQ(d.checkpoints[0].fixedStep, 30u);
    EXPECT_EQ(d.checkpoints[0].hash[1], 12u);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.end.frame, 5u);
    EXPECT_EQ(d.end.hash[0], 21u);
    EXPECT_FALSE(d.tornTail);
}

TEST(ReplayFile, RunsOfOneDeltaAreStoredOnce) {
    std::vector<uint8_t> file = ReplayWriter::HeaderBytes(Header());
    const size_t headerSize = file.size();
    ReplayWriter w;
    for (int i = 0; i < 100000; ++i) w.Frame(1.0f / 60);
    Append(file, w);
    // One delta record (tag, bits, count) in one chunk (length, checksum).
    EXPECT_EQ(file.size() - headerSize, 8u + 9u);
    ReplayData d;
    std::string why;
    ASSERT_EQ(game::ReadReplay(file, d, why), ReplayReadResult::ok) << why;
    EXPECT_EQ(d.deltas.size(), 100000u);
}

TEST(ReplayFile, AFileCutAnywhereInItsLastChunkReadsAsTheRunUpToTheChunkBefore) {
    size_t firstEnd = 0;
    const std::vector<uint8_t> whole = TwoChunks(&firstEnd);
    for (size_t cut = firstEnd; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> torn(whole.begin(), whole.begin() + cut);
        ReplayData d;
        std::string why;
        ASSERT_EQ(game::ReadReplay(torn, d, why), ReplayReadResult::ok) << cut << ": " << why;
        EXPECT_EQ(d.deltas.size(), 3u) << cut;
        EXPECT_FALSE(d.ended) << cut;
        EXPECT_EQ(d.tornTail, cut > firstEnd) << cut;
    }
    // A garbled byte inside the last chunk: its checksum drops it the same way.
    std::vector<uint8_t> garbled = whole;
    garbled[whole.size() - 3] ^= 0x40;
    ReplayData d;
    std::string why;
    ASSERT_EQ(game::ReadReplay(garbled, d, why), ReplayReadResult::ok) << why;
    EXPECT_TRUE(d.tornTail);
    EXPECT_FALSE(d.ended);
}

TEST(ReplayFile, WhatIsNotAReplayOrHasADamagedHeaderIsBad) {
    const std::vector<uint8_t> whole = TwoChunks();
    struct Case {
        const char* what;
        size_t at;  // byte to change; whole.size() to cut the header short instead
        uint8_t value;
        const char* says;
    };
    const Case cases[] = {
        {"another magic", 0, 'X', "not a replay"},
        {"a newer format", 8, 99, "format version 99"},
        {"a header byte flipped", 30, 0x5a, "checksum"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = whole;
        bad[c.at] = c.value;
        ReplayData d;
        std::string why;
        EXPECT_EQ(game::ReadReplay(bad, d, why), ReplayReadResult::bad) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
    for (size_t cut : {size_t{0}, size_t{5}, size_t{14}, size_t{40}}) {
        const std::vector<uint8_t> shortened(whole.begin(), whole.begin() + cut);
        ReplayData d;
        std::string why;
        EXPECT_EQ(game::ReadReplay(shortened, d, why), ReplayReadResult::bad) << cut;
    }
}

TEST(ReplayFile, AWholeChunkWithAMalformedRecordIsDamageNotATornTail) {
    std::vector<uint8_t> file = ReplayWriter::HeaderBytes(Header());
    // A chunk whose checksum is right but whose record has an unknown tag.
    const std::vector<uint8_t> payload = {'Z', 1, 2, 3};
    uint32_t h = 2166136261u;
    for (uint8_t b : payload) {
        h ^= b;
        h *= 16777619u;
    }
    const uint32_t len = static_cast<uint32_t>(payload.size());
    for (uint32_t v : {len, h})
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    file.insert(file.end(), payload.begin(), payload.end());
    ReplayData d;
    std::string why;
    EXPECT_EQ(game::ReadReplay(file, d, why), ReplayReadResult::bad);
    EXPECT_NE(why.find("malformed"), std::string::npos) << why;
}

}  // namespace
