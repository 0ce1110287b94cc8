#pragma once
// What a run's replay holds besides frames: the header this build writes for a run that
// starts now, where replays go, and how a replay's start is set up again. The recorder
// (ReplayRecorder) and the player (ReplayPlayer) share these, so a run and its replay start
// from the same state.
//
// A replay starts at the lobby's first frame. Its header names the simulation (SimId), the
// seed, the settings at the start that change play (the lobby picks a headless run was given,
// whether the how-to screen waits for a tap, the player's settings file when the window read
// one) and the files the run reads from the data folder (the rune saves, settings.json).
#include <cstdint>
#include <string>

#include "game/replay/ReplayFile.h"

namespace platform {
class World;
}

namespace game {

/// A header for a run seeded with `seed` that starts now from the data folder as it is and
/// the lobby's picks as the player manager holds them. False with the reason when the
/// content folder cannot be read for its hash.
bool MakeReplayHeader(uint64_t seed, const std::string& buildId, bool settingsFromFile,
                      ReplayHeader& out, std::string& why);

/// "<data folder>/replays/run-N.rrp" with N one above the highest there, the folder made.
/// "" with the reason when the folder cannot be made.
std::string NewReplayPath(std::string& why);

/// Starts recording the world's run into a new file under replays/ (call after the lobby
/// scene is loaded and its picks are set, before the first frame). False with the reason
/// (the run plays on unrecorded).
bool StartRunRecording(platform::World& world, uint64_t seed, const std::string& buildId,
                       bool settingsFromFile, std::string& why);

/// Writes the header's start files into the current data folder (which should be a fresh
/// one). False with the reason when one cannot be written.
bool PlaceStartFiles(const ReplayHeader& header, std::string& why);
/// After the lobby scene is loaded: the header's lobby picks onto the player manager.
void ApplyStartSettings(const ReplayHeader& header);

}  // namespace game
