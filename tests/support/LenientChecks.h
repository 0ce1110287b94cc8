#pragma once
// Runs a scope with Release's handling of failed checks (log once, refuse, carry on), for
// tests of what a refused misuse leaves behind. Tests otherwise stop at a failed check.
#include "platform/core/Check.h"

namespace test_support {

class LenientChecks {
public:
    LenientChecks() : fatal_(platform::Checks::Fatal()) { platform::Checks::SetFatal(false); }
    ~LenientChecks() { platform::Checks::SetFatal(fatal_); }
    LenientChecks(const LenientChecks&) = delete;
    LenientChecks& operator=(const LenientChecks&) = delete;

private:
    bool fatal_;
};

}  // namespace test_support
