// The executable's exit statuses and its messages for a bad command line, bad files and a
// missing display, run as a user would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output;  // standard output and error together
};

Ran Exe(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " \"" + RIFTROOMS_EXE + "\" " + args + " 2>&1";
    Ran r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, EachKindOfFailureHasItsOwnStatusAndSaysWhy) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_cli");
    fs::create_directories(dir);
    const fs::path file = dir / "plain_file";
    std::ofstream(file) << "x";
    const fs::path malformed = dir / "malformed.json";
    std::ofstream(malformed) << "{ \"steps\": [ { \"do\": \"no such step\" } ] }";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = access((dir / "locked").c_str(), W_OK) == 0;  // root writes anywhere
    const fs::path fifo = dir / "fifo.json";  // opening it to read would wait for a writer
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string faults = std::string(RIFTROOMS_TEST_DATA_DIR) + "/scenario_faults/";

    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--no-such-flag", 2, "unknown option"},
        {"--waves zero", 2, "--waves expects"},
        {"--demo nope", 2, "unknown demo"},
        {"--headless --scene no_such_scene", 2, "unknown scene \"no_such_scene\" (arena"},
        {"--scenario " + (dir / "missing.json").string(), 4, "(No such file or directory)"},
        {"--scenario " + dir.string(), 4, "(Is a directory)"},
        {"--scenario " + malformed.string(), 3, "malformed.json"},
        {"--scenario " + fifo.string(), 4,
         "fifo.json: <top>: expected a readable scenario file (not a regular file)"},
        {"--scenario " + faults + "huge_number.json", 3,
         "<top>: expected valid JSON (number overflow"},
        {"--at nan --scene knight_test --screenshot x.png", 2,
         "--at expects seconds from 0 to 3600"},
        {"--at inf --scene knight_test --screenshot x.png", 2,
         "--at expects seconds from 0 to 3600"},
        {"--at 1e9 --scene knight_test --screenshot x.png", 2,
         "--at expects seconds from 0 to 3600"},
        {"--at -0.5", 2, "--at expects seconds from 0 to 3600"},
        {"--safe-area 120,0,0", 2, "--safe-area expects four pixel insets"},
        {"--safe-area 1,2,3,4,5", 2, "--safe-area expects four pixel insets"},
        {"--safe-area 0,-90,0,0", 2, "--safe-area expects four pixel insets"},
        {"--safe-area 0,,0,0", 2, "--safe-area expects four pixel insets"},
        {"--safe-area 0,0,0,9999", 2, "--safe-area expects four pixel insets"},
        {"--headless --waves 1 --data-dir " + file.string(), 4, "is not a directory"},
        {"--headless --waves 1 --data-dir " + (file / "below").string(), 4, "cannot be created"},
    };
    for (const Case& k : cases) {
        Ran r = Exe(k.args);
        EXPECT_EQ(r.status, k.status) << k.args << "\n" << r.output;
        EXPECT_NE(r.output.find(k.says), std::string::npos) << k.args << "\n" << r.output;
    }
    if (!root) {
        Ran r = Exe("--headless --waves 1 --data-dir " + (dir / "locked" / "data").string());
        EXPECT_EQ(r.status, 4) << r.output;
        EXPECT_NE(r.output.find("Permission denied"), std::string::npos) << r.output;
    }
    // A usable data directory is made by the first save, not when it is named: a run that
    // stops before saving leaves nothing behind.
    Ran stopped = Exe("--headless --scene no_such_scene --data-dir " + (dir / "fresh").string());
    EXPECT_EQ(stopped.status, 2) << stopped.output;
    EXPECT_FALSE(fs::exists(dir / "fresh"));
    Ran ok = Exe("--headless --waves 1 --data-dir " + (dir / "fresh").string());
    EXPECT_LE(ok.status, 1) << ok.output;
    EXPECT_TRUE(fs::is_directory(dir / "fresh" / "Rune")) << "the arena saves the knight's runes";
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(CommandLine, WithoutADisplayItRunsHeadlessQuietly) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    // Plain riftrooms plays a full-auto run from the lobby and back.
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_nodisplay");
    Ran run = Exe("--data-dir " + (dir / "data").string(), noDisplay);
    EXPECT_NE(run.output.find("no display, running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("run 1: hero "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    Ran arena = Exe("--arena --waves 1", noDisplay);
    EXPECT_NE(arena.output.find("no display, running headless"), std::string::npos) << arena.output;
    EXPECT_NE(arena.output.find("wave 1: "), std::string::npos) << arena.output;
    EXPECT_LE(arena.status, 1) << arena.output;
    Ran scene = Exe("--scene knight_test", noDisplay);
    EXPECT_EQ(scene.status, 0) << scene.output;
    EXPECT_NE(scene.output.find("scene knight_test: ran 10 s headless"), std::string::npos)
        << scene.output;
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenIsAnIoFailure) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    Ran r = Exe("--scene knight_test --at 0.05 --screenshot /nonexistent-dir/shot.png");
    if (r.output.find("cannot open") != std::string::npos || r.status == 1)
        GTEST_SKIP() << r.output;
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("screenshot: "), std::string::npos) << r.output;
}
