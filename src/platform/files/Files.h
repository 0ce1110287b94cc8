#pragma once
// The game's files: the persistent data directory and whole-file text access. Paths are
// plain UTF-8 strings. Nothing here throws; failures return false.
#include <string>

namespace platform {

class Files {
public:
    /// The persistent data directory, from one place: the one set with SetPersistentDataPath
    /// (--data-dir), else the folder the system gives the app (SetSystemDataPath: SDL's
    /// preference path on a phone), else $XDG_DATA_HOME/riftrooms (or
    /// ~/.local/share/riftrooms), where a desktop player's saves are. A default one is
    /// created when first asked for.
    static const std::string& PersistentDataPath();
    /// Sets the directory without creating it: the writer that needs it creates it (a
    /// mistyped path must not leave folders behind). Trailing slashes are dropped; an empty
    /// path goes back to the default.
    static void SetPersistentDataPath(std::string path);
    /// The app's own data folder as the system names it (the window hands in SDL's
    /// preference path on a phone; headless runs and desktop windows set none). Empty
    /// clears it. It is the default only while no SetPersistentDataPath is in force.
    static void SetSystemDataPath(std::string path);
    /// Whether path can serve as a data directory: an existing directory, or a path whose
    /// nearest existing ancestor is a directory we may create entries in. False with the
    /// reason in `why` ("is a regular file", "cannot be created in /x: Permission denied").
    static bool UsableDirectory(const std::string& path, std::string& why);

    static bool DirectoryExists(const std::string& path);
    /// Creates the directory and its missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    static bool FileExists(const std::string& path);
    /// Whole file into out; false (out untouched) when it cannot be read.
    static bool ReadAllText(const std::string& path, std::string& out);
    /// Writes the whole file atomically, in four steps: a temporary file in the same
    /// directory is written, flushed to the disk, renamed over the target, and the directory
    /// is flushed so the rename itself survives a power cut. A crash at any moment leaves the
    /// old file or the new one, never a torn one. On a failure before the rename the target
    /// is untouched, the temporary is removed and false is returned. True means the new text
    /// is in place; `durable` (when given) then says whether the directory flush after the
    /// rename succeeded too (false: the file is there, but a power cut could still undo
    /// the rename). The temporary is ".NAME.tmp-" and six random characters, a fresh one
    /// each time; the first write of a file in a process removes such leftovers of earlier
    /// crashes.
    static bool WriteAllText(const std::string& path, const std::string& text,
                             bool* durable = nullptr);

    /// The steps of WriteAllText, for fault injection in tests.
    enum class WriteStep { none, open, write, flush, rename, flushFolder };
    /// Makes the next WriteAllText fail at `step` (write: after half the bytes). With
    /// `abandon` it stops dead there as a crash would, leaving the temporary behind instead
    /// of cleaning up. One-shot: later writes are normal again. Tests only.
    static void InjectWriteFault(WriteStep step, bool abandon = false);
    /// Makes the next ReadAllText fail as an unreadable file does (a file the process may
    /// not open, which a test running as root cannot make). One-shot. Tests only.
    static void InjectReadFault();
};

}  // namespace platform
