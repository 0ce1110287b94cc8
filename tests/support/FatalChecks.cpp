// Every test executable stops at a failed check, Release builds included, so a test that
// misuses the platform fails where it does.
#include "platform/core/Check.h"

namespace {
[[maybe_unused]] const bool kFatalChecks = [] {
    platform::Checks::SetFatal(true);
    return true;
}();
}  // namespace
