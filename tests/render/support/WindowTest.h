#pragma once
// A fixture for tests that open real windows: without a display they skip, except in CI (CI
// set), where tools/test runs them under Xvfb and a skip would hide the window path; with one
// they get the default content and a data folder of their own, removed afterwards. A derived
// SetUp calls this one first and goes on only when opened(); a derived TearDown calls this
// one last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content/Assets.h"
#include "platform/files/Files.h"
#include "render/RunWindow.h"
#include "support/TempDir.h"

namespace testing_support {

class WindowTest : public ::testing::Test {
protected:
    /// dataName: the prefix of the test's data folder.
    explicit WindowTest(std::string dataName) : dataName_(std::move(dataName)) {}

    void SetUp() override {
        if (!render::CanOpenWindow()) {
            const char* ci = std::getenv("CI");
            if (ci && *ci) FAIL() << "CI runs the window tests under Xvfb: no display here";
            GTEST_SKIP() << "no display: SDL cannot open a window";
        }
        platform::Assets::EnsureDefaultContent();
        dataDir_ = UniqueTempDir(dataName_);
        oldData_ = platform::Files::PersistentDataPath();
        platform::Files::SetPersistentDataPath(dataDir_.string());
    }
    void TearDown() override {
        if (!opened()) return;
        platform::Files::SetPersistentDataPath(oldData_);
        std::filesystem::remove_all(dataDir_);
    }

    /// Whether SetUp found a display and set the test up.
    bool opened() const { return !dataDir_.empty(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::string dataName_;
    std::filesystem::path dataDir_;
    std::string oldData_;
};

}  // namespace testing_support
