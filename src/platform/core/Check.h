#pragma once
// Programmer errors: misuse of the platform's API (an empty Ref dereferenced, a template
// destroyed, a layer outside 0..31, a node made its own ancestor). Bad content is not one
// of them: that is a ContentError with the file and field.
//
//   if (!RR_CHECK(layer >= 0 && layer <= 31, "SetLayer: layer outside 0..31")) return;
//
// A failed check stops the program with its message in Debug builds and in the tests, so
// the mistake is found where it is made. In Release it writes the message once per call
// site and yields false, and the caller returns without doing anything; reaching through an
// empty Ref yields an inert stand-in instead of a null (StandIn.h).
namespace platform {

class Checks {
public:
    /// Whether a failed check stops the program (Debug builds and tests) or is logged once
    /// (Release). Tests of the Release behaviour switch it off for a while.
    static bool Fatal();
    static void SetFatal(bool fatal);
    /// How many failed checks have been logged (Release behaviour), for tests.
    static int LoggedCount();
    /// Reports a failed check; returns false (or does not return).
    static bool Failed(const char* condition, const char* message, const char* file, int line);
};

}  // namespace platform

#define RR_CHECK(cond, message)     \
    (static_cast<bool>(cond) ? true \
                             : ::platform::Checks::Failed(#cond, message, __FILE__, __LINE__))
