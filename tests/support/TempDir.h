#pragma once
// A scratch folder of this test process. CTest runs test cases as parallel processes, so a
// fixed name under the temp directory would be shared and raced over; the process id keeps
// each one apart.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

inline std::filesystem::path UniqueTempDir(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           (name + "_" + std::to_string(static_cast<long>(::getpid())));
}

}  // namespace testing_support
