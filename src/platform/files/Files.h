#pragma once
// The game's files: the persistent data directory and whole-file text access. Paths are
// plain UTF-8 strings. Nothing here throws; failures return false.
#include <string>

namespace platform {

class Files {
public:
    /// The persistent data directory (created on first use). Defaults to
    /// $XDG_DATA_HOME/riftrooms (or ~/.local/share/riftrooms); the window replaces it with
    /// SDL's preference path, --data-dir overrides both.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool DirectoryExists(const std::string& path);
    /// Creates the directory and its missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    static bool FileExists(const std::string& path);
    /// Whole file into out; false (out untouched) when it cannot be read.
    static bool ReadAllText(const std::string& path, std::string& out);
    /// Writes the whole file atomically: a temporary file in the same directory is
    /// written, flushed and renamed over the target, so a crash never leaves half a file.
    static bool WriteAllText(const std::string& path, const std::string& text);
};

}  // namespace platform
