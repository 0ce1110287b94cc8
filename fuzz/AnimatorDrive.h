#pragma once
// Every controller and every override table of the store, each driven on an object of its
// own for two seconds of frames: each parameter set and each state played once, so
// transitions, events and layer weights run on what a file built.
namespace platform {
class Assets;
}

namespace fuzz {
void DriveAnimators(const platform::Assets& assets);
}
