/*
 * Decides what a failed RR_CHECK does: abort with a message, or log it and let the caller back
 * out. An atomic flag, initially set by NDEBUG, selects the path and can be switched at run time.
 */
#include "platform/core/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace platform {

namespace {
#ifdef NDEBUG
std::atomic<bool> gFatal{false};
#else
std::atomic<bool> gFatal{true};
#endif
std::atomic<int> gLogged{0};
}  // namespace

bool Checks::Fatal() { return gFatal.load(); }
void Checks::SetFatal(bool fatal) { gFatal.store(fatal); }
int Checks::LoggedCount() { return gLogged.load(); }

bool Checks::Failed(const char* condition, const char* message, const char* file, int line) {
    if (gFatal.load()) {
        std::fprintf(stderr, "riftrooms: %s (%s failed at %s:%d)\n", message, condition, file,
                     line);
        std::fflush(stderr);
        std::abort();
    }
    // Once per call site: a misuse inside a loop must not flood the log every frame.
    static std::mutex mutex;
    // Holds the file as a string, so call sites match by text, not by pointer.
    static std::set<std::pair<std::string, int>> reported;
    std::lock_guard<std::mutex> lock(mutex);
    // second is true only for a new file and line, so 100 failures at one site log and count once.
    if (reported.emplace(file, line).second) {
        std::fprintf(stderr, "riftrooms: %s (%s failed at %s:%d; ignored)\n", message, condition,
                     file, line);
        gLogged.fetch_add(1);
    }
    return false;
}

}  // namespace platform
