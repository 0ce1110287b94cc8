#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {
std::string& DataPath() {
    static std::string p;
    return p;
}
}  // namespace

const std::string& Files::PersistentDataPath() {
    std::string& p = DataPath();
    if (p.empty()) {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            p = std::string(x) + "/riftrooms";
        else if (const char* h = std::getenv("HOME"); h && *h)
            p = std::string(h) + "/.local/share/riftrooms";
        else
            p = "riftrooms-data";
        CreateDirectory(p);
    }
    return p;
}

void Files::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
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

bool Files::ReadAllText(const std::string& path, std::string& out) {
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
}  // namespace

void Files::InjectWriteFault(WriteStep step, bool abandon) { PendingFault() = {step, abandon}; }

bool Files::WriteAllText(const std::string& path, const std::string& text) {
    const Fault fault = PendingFault();
    PendingFault() = {};
    auto failsAt = [&](WriteStep s) { return fault.step == s; };

    std::string tmp = path + ".tmp";
    if (failsAt(WriteStep::open)) return false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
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
    if (failsAt(WriteStep::rename) || std::rename(tmp.c_str(), path.c_str()) != 0) return giveUp(false);
    if (failsAt(WriteStep::flushFolder)) return false;
    return FlushFolder(path);
}

}  // namespace platform
