/*
 * Registers the callback-recording component from one source file, outside its header.
 */
#include "support/Recorder.h"

namespace testing_support {
RR_REGISTER_COMPONENT(Recorder);
}  // namespace testing_support
