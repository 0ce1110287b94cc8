#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {
struct DataPaths {
    std::string chosen;    // SetPersistentDataPath
    std::string system;    // SetSystemDataPath
    std::string resolved;  // what PersistentDataPath last answered
};
DataPaths& Paths() {
    static DataPaths p;
    return p;
}
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

const std::string& Files::PersistentDataPath() {
    DataPaths& p = Paths();
    if (!p.chosen.empty()) {
        p.resolved = p.chosen;
        return p.resolved;
    }
    std::string d = p.system;
    if (d.empty()) {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            d = std::string(x) + "/riftrooms";
        else if (const char* h = std::getenv("HOME"); h && *h)
            d = std::string(h) + "/.local/share/riftrooms";
        else
            d = "riftrooms-data";
    }
    if (d != p.resolved) {
        p.resolved = std::move(d);
        CreateDirectory(p.resolved);
    }
    return p.resolved;
}

void Files::SetPersistentDataPath(std::string path) {
    Paths().chosen = WithoutTrailingSlashes(std::move(path));
}

void Files::SetSystemDataPath(std::string path) {
    Paths().system = WithoutTrailingSlashes(std::move(path));
}

bool Files::UsableDirectory(const std::string& path, std::string& why) {
    std::error_code ec;
    if (path.empty()) {
        why = "is empty";
        return false;
    }
    fs::path p = fs::absolute(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (fs::exists(p, ec)) {
        if (!fs::is_directory(p, ec)) {
            why = "is not a directory";
            return false;
        }
        if (access(p.c_str(), W_OK | X_OK) != 0) {
            why = std::string("is not writable: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    // Walk up to the part that exists: it must be a directory we can write into.
    fs::path up = p.parent_path();
    while (!up.empty() && !fs::exists(up, ec) && up != up.parent_path()) up = up.parent_path();
    if (!fs::is_directory(up, ec)) {
        why = "cannot be created: " + up.string() + " is not a directory";
        return false;
    }
    if (access(up.c_str(), W_OK | X_OK) != 0) {
        why = "cannot be created in " + up.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {
bool& PendingReadFault() {
    static bool f = false;
    return f;
}
}  // namespace

void Files::InjectReadFault() { PendingReadFault() = true; }

bool Files::ReadAllText(const std::string& path, std::string& out) {
    if (PendingReadFault()) {
        PendingReadFault() = false;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

namespace {
struct Fault {
    Files::WriteStep step = Files::WriteStep::none;
    bool abandon = false;
};
Fault& PendingFault() {
    static Fault f;
    return f;
}

// Flushes the directory entry table so a completed rename is on the disk as well.
bool FlushFolder(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
// Temporaries of path are "<dir>/.<name>.tmp-" and six random characters.
std::string TemporaryPattern(const std::string& path) {
    const fs::path p(path);
    const fs::path dir = p.parent_path();
    // Built by appending: GCC 12 misreads `"." + string` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += p.filename().string();
    name += ".tmp-";
    return (dir / name).string();
}

// Once per target and process: the temporaries an earlier run left when it died mid-save
// (and the fixed-name one older builds used) are of no use to anyone.
void RemoveLeftovers(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> swept;
    std::lock_guard<std::mutex> hold(lock);
    if (!swept.insert(path).second) return;
    const std::string pattern = fs::path(TemporaryPattern(path)).filename().string();
    const fs::path dir =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    std::error_code ec;
    if (fs::is_regular_file(path + ".tmp", ec)) fs::remove(path + ".tmp", ec);
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code rec;
        if (name.size() == pattern.size() + 6 && name.compare(0, pattern.size(), pattern) == 0 &&
            it->is_regular_file(rec))
            fs::remove(it->path(), rec);
    }
}
}  // namespace

void Files::InjectWriteFault(WriteStep step, bool abandon) { PendingFault() = {step, abandon}; }

bool Files::WriteAllText(const std::string& path, const std::string& text, bool* durable) {
    if (durable) *durable = false;
    const Fault fault = PendingFault();
    PendingFault() = {};
    auto failsAt = [&](WriteStep s) { return fault.step == s; };

    RemoveLeftovers(path);
    // A fresh name each time: a stale temporary (a crash's, or one we may not open) never
    // stands in the way of a save, and two writers of the same file never share one.
    std::string tmp = TemporaryPattern(path) + "XXXXXX";
    if (failsAt(WriteStep::open)) return false;
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);  // mkstemp makes it private; a save reads like any file we write
    auto giveUp = [&](bool closeFd) {
        if (closeFd) ::close(fd);
        if (!fault.abandon) std::remove(tmp.c_str());  // a crash would leave it as it is
        return false;
    };

    const size_t limit = failsAt(WriteStep::write) ? text.size() / 2 : text.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, text.data() + done, limit - done);
        if (n <= 0) return giveUp(true);
        done += static_cast<size_t>(n);
    }
    if (failsAt(WriteStep::write)) return giveUp(true);

    bool ok = !failsAt(WriteStep::flush) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) return giveUp(false);
    if (failsAt(WriteStep::rename) || std::rename(tmp.c_str(), path.c_str()) != 0)
        return giveUp(false);
    const bool flushed = !failsAt(WriteStep::flushFolder) && FlushFolder(path);
    if (durable) *durable = flushed;
    return true;
}

}  // namespace platform
