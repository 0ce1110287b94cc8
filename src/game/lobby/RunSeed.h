#pragma once
// The seed a run starts from. A run from the lobby normally plays on from the random stream
// as the lobby left it. A run may instead have a seed of its own: one the player chose in the
// lobby (a seed code typed on the keypad, or the daily seed), or, where the process gives
// every run a fresh one (SetFreshSource: the window), a new seed per run. Such a run reseeds
// the random stream when the hero steps into the portal, so the same seed plays the same
// rooms, waves and offers whatever happened in the lobby, and its seed code on the end screen
// and in the history opens that run again.
//
// EnterPortal is the one place a run's stream is reseeded: a recorder observes it
// (SetObserver) and a replay forces the recorded seed (ForceNext), so neither the keypad
// nor the day nor the fresh source has to be replayed. Headless runs have no fresh source:
// without a choice their stream goes on as before, seed for seed.
#include <cstdint>

namespace game {

class RunSeed {
public:
    enum class Origin : uint8_t { none, code, daily, fresh, replay };

    /// The seed the next run from the lobby starts from (origin code or daily); replaces an
    /// earlier choice. Ignored for seeds no seed code holds.
    static void Choose(uint64_t seed, Origin origin);
    static void ClearChoice();
    static bool chosen();
    static uint64_t chosenSeed();
    static Origin chosenOrigin();

    /// Gives every run not chosen a seed of its own from source (which must return a seed a
    /// code holds; larger values are brought into range); nullptr: none (the default).
    static void SetFreshSource(uint64_t (*source)());
    /// The seed of the next EnterPortal whatever was chosen (a replay's recorded seed).
    static void ForceNext(uint64_t seed);
    /// Called with every reseed EnterPortal makes; nullptr: none.
    static void SetObserver(void (*observer)(uint64_t seed, Origin origin));

    /// The hero steps into the lobby's portal: the forced, chosen or fresh seed, if any,
    /// reseeds the random stream and becomes the run's; the choice is used up. Without any the
    /// stream is left as it is and the run has no seed of its own.
    static void EnterPortal();

    /// Whether a run from the lobby is under way: from EnterPortal to EndRun. Runs of the
    /// tools' scenes, which start inside the adventure, never are.
    static bool inRun();
    /// The run has ended (its end screen shows); its seed stays readable.
    static void EndRun();
    /// The run begun at the last EnterPortal.
    static bool runSeeded();
    static uint64_t runSeed();
    static Origin runOrigin();

    /// Back to no choice, no run seed, no fresh source, forced seed or observer (tests).
    static void Reset();
};

}  // namespace game
