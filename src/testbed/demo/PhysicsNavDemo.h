#pragma once
// A headless show of the trigger physics and the navigation: three agents walk around a
// wall to their goals while a moving trigger volume sweeps the floor and reports every
// enter and leave. Prints one line per event and a summary; the same run every time.
#include <ostream>

namespace platform {

void RunPhysicsNavDemo(std::ostream& out);

}  // namespace platform
