#pragma once
// What a rune save holds on disk, as the next run of its hero will read it: the runs'
// summary lines count from here, not from the loadout in memory (which keeps a rune the
// game could not write, for the rest of the session).
#include <string>

namespace testbed {

/// Filled slots of the rune save at `file`; 0 for a missing file or one that is not a
/// loadout.
int SavedRunes(const std::string& file);

}  // namespace testbed
