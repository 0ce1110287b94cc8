#pragma once
// A scratch folder of this test process. CTest runs test cases as parallel processes, so a
// fixed name under the temp directory would be shared and raced over; the process id keeps
// each one apart. Every folder handed out is removed when the process exits, so a suite run
// leaves nothing behind in the temp directory.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

class TempDirSweeper {
public:
    static TempDirSweeper& Instance() {
        static TempDirSweeper sweeper;
        return sweeper;
    }
    void Keep(const std::filesystem::path& dir) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& known : dirs_)
            if (known == dir) return;
        dirs_.push_back(dir);
    }
    ~TempDirSweeper() {
        std::error_code ignored;
        for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ignored);
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> dirs_;
};

inline std::filesystem::path UniqueTempDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (name + "_" + std::to_string(static_cast<long>(::getpid())));
    TempDirSweeper::Instance().Keep(dir);
    return dir;
}

}  // namespace testing_support
