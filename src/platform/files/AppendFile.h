#pragma once
// A file that only grows: what is written is appended to the end and never rewritten, so a
// crash at any instant leaves what was there plus at most a torn last write, which a reader
// that frames its records can drop. Replay files are written this way.
//
// Append does not allocate; each call is one write(2) of the whole buffer (retried on a
// partial write). Sync makes what was appended durable (fsync). Errors are kept: once a
// write fails, later calls do nothing and failed() reads true.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// Opens (creating with mode 0644) or truncates when `truncate`, else appends. False
    /// with the system's reason in `why`. The folder must exist.
    bool Open(const std::string& path, bool truncate, std::string& why);
    /// Appends size bytes; false (and failed()) when the write fails.
    bool Append(const void* data, size_t size);
    /// Flushes to the disk; false when the system refuses.
    bool Sync();
    void Close();

    bool isOpen() const { return fd_ >= 0; }
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
};

}  // namespace platform
