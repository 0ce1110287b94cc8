// The executable's exit statuses and its messages for a bad command line, bad files and a
// missing display, run as a user would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"
#include "game/replay/StateHashes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;     // the exit status; 128 + the signal when a signal ended it
    std::string output;  // standard output and error together
    std::string out;     // standard output alone
    std::string err;     // standard error alone
};

// Runs a shell command line; its standard output is read through a pipe.
Ran Shell(const std::string& cmd) {
    Ran r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

// Runs the executable through the shell; `prefix` goes before it on the command line (an
// environment).
Ran Exe(const std::string& args, const std::string& prefix = "") {
    static int serial = 0;
    const fs::path errDir = testing_support::UniqueTempDir("riftrooms_cli_err");
    fs::create_directories(errDir);
    const fs::path errFile = errDir / ("stderr" + std::to_string(serial++));
    Ran r =
        Shell(prefix + " \"" + RIFTROOMS_EXE + "\" " + args + " 2>\"" + errFile.string() + "\"");
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.output = r.out + r.err;
    fs::remove_all(errDir);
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
        {"--companions A,B,C", 2, "--companions expects one or two different companions"},
        {"--companions OrcHead,OrcHead", 2, "--companions expects one or two different"},
        {"--companions OrcHead,", 2, "--companions expects one or two lobby unit names"},
        {"--headless --arena --json", 2, "--json applies to runs from the lobby, not to"},
        {"--headless --adventure --companions none", 2, "--companions applies to runs from"},
        {"--headless --loadout " + (dir / "missing.json").string(), 4,
         "missing.json: cannot be read"},
        {"--headless --loadout " + file.string(), 3, "bad content: " + file.string()},
        {"--headless --hero Dragon --json", 2, "--hero: no hero \"Dragon\" in the lobby ("},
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

TEST(CommandLine, SimIdPrintsTheVersionAndTheContentHash) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const Ran a = Exe("--sim-id");
    ASSERT_EQ(a.status, 0) << a.output;
    const std::string version = "sim-version 1\nsim-content ";
    ASSERT_EQ(a.output.rfind(version, 0), 0u) << a.output;
    EXPECT_EQ(a.output.size(), version.size() + 17) << a.output;  // 16 digits and a newline
    // Other content, other hash: a copy with one byte more in a template.
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_simid");
    fs::create_directories(dir);
    fs::copy(RIFTROOMS_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    EXPECT_EQ(Exe("--sim-id", "RIFTROOMS_CONTENT=" + (dir / "content").string()).output, a.output);
    std::ofstream(dir / "content" / "templates" / "GameConf.json", std::ios::app) << "\n";
    const Ran b = Exe("--sim-id", "RIFTROOMS_CONTENT=" + (dir / "content").string());
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.output.rfind(version, 0), 0u) << b.output;
    EXPECT_NE(b.output, a.output);
    fs::remove_all(dir);
}

TEST(CommandLine, WithoutADisplayItRunsHeadlessQuietly) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    // env -u removes the three variables for the child alone; the test process keeps its own
    // environment.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    // Plain riftrooms plays a full-auto run from the lobby and back.
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_nodisplay");
    Ran run = Exe("--data-dir " + (dir / "data").string(), noDisplay);
    EXPECT_NE(run.output.find("no display, running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("run 1: hero "), std::string::npos) << run.output;
    // The opposite of the checks around it: this text must not appear, so the fallback to headless
    // stays free of complaints about the runtime directory.
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    Ran arena = Exe("--arena --waves 1", noDisplay);
    EXPECT_NE(arena.output.find("no display, running headless"), std::string::npos) << arena.output;
    EXPECT_NE(arena.output.find("wave 1: "), std::string::npos) << arena.output;
    EXPECT_LE(arena.status, 1) << arena.output;
    Ran scene = Exe("--scene knight_test", noDisplay);
    EXPECT_EQ(scene.status, 0) << scene.output;
    // No --at is given, so the 10 seconds are the length the program picks by itself.
    EXPECT_NE(scene.output.find("scene knight_test: ran 10 s headless"), std::string::npos)
        << scene.output;
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenIsAnIoFailure) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    if (!display || !*display) GTEST_SKIP() << "no display";
    // The parent directory of the picture does not exist, so the file cannot be opened for
    // writing. The early --at keeps the run short.
    Ran r = Exe("--scene knight_test --at 0.05 --screenshot /nonexistent-dir/shot.png");
    // DISPLAY may be set and still lead to nothing usable. Such a run says nothing about the
    // screenshot, so it is skipped with its output as the reason.
    if (r.output.find("cannot open") != std::string::npos || r.status == 1)
        GTEST_SKIP() << r.output;
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("screenshot: "), std::string::npos) << r.output;
}

// Every refusal of the command line is one "riftrooms: ..." line on standard error and
// status 2, before anything runs: an empty value is never taken as "not given" (an empty
// --data-dir would write into the player's own saves), and a flag no chosen mode reads is
// refused rather than ignored.
TEST(CommandLine, BadValuesAndFlagsNoModeTakesAreRefusedOnStandardError) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_cli_flags");
    const std::string data = " --data-dir " + (dir / "data").string();
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --arena --waves 1 --hero Nobody" + data,
         "riftrooms: --hero: no hero \"Nobody\""},
        {"--headless --arena --waves 1 --kinds Nope" + data,
         "riftrooms: --kinds: no monster kind \"Nope\""},
        {"--headless --data-dir ''", "riftrooms: --data-dir needs a value, got an empty one"},
        {"--headless --scene ''" + data, "riftrooms: --scene needs a value, got an empty one"},
        {"--headless --demo ''" + data, "riftrooms: --demo needs a value, got an empty one"},
        {"--headless --arena --hero ''" + data,
         "riftrooms: --hero needs a value, got an empty one"},
        {"--headless --scenario ''" + data,
         "riftrooms: --scenario needs a value, got an empty one"},
        {"--headless --scene arena --hero DarkMage" + data,
         "riftrooms: --hero is taken only by the arena and by runs from the lobby"},
        {"--headless --adventure --hero DarkMage" + data,
         "riftrooms: --hero is taken only by the arena and by runs from the lobby"},
        {"--headless --kinds OrcHead" + data, "riftrooms: --kinds is taken only by the arena"},
        {"--headless --arena --scene arena --kinds OrcHead" + data,
         "riftrooms: --kinds is taken only by the arena"},
    };
    for (const Case& k : cases) {
        Ran r = Exe(k.args);
        EXPECT_EQ(r.status, 2) << k.args << "\n" << r.output;
        EXPECT_NE(r.err.find(k.says), std::string::npos) << k.args << "\n" << r.output;
        EXPECT_EQ(r.out.find(k.says.substr(11)), std::string::npos)
            << k.args << ": the error belongs on standard error\n"
            << r.out;
    }
    EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line writes nothing";
    fs::remove_all(dir);
}

// A file-size limit makes every write fail; the game says so and plays on instead of being
// killed by the signal such a write raises.
TEST(CommandLine, AFileSizeLimitIsAFailedSaveNotADeath) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_cli_fsize");
    // Standard error goes to the pipe too: the limit would stop it reaching a file.
    Ran r =
        Shell("ulimit -f 0; \"" + std::string(RIFTROOMS_EXE) +
              "\" --headless --arena --waves 1 --data-dir " + (dir / "data").string() + " 2>&1");
    EXPECT_LE(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("riftrooms: cannot write the rune save"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" waves cleared, knight"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

namespace {

// A replay's data written back as a file (the test's way to tamper with one and keep every
// checksum right).
void WriteReplay(const fs::path& file, const game::ReplayData& d) {
    std::vector<uint8_t> bytes = game::ReplayWriter::HeaderBytes(d.header);
    game::ReplayWriter w;
    for (float delta : d.deltas) w.Frame(delta);
    for (const game::ReplayInput& in : d.inputs)
        w.Input(in.frame, in.channel, d.payload.data() + in.offset, in.size);
    for (const game::ReplayCheckpoint& c : d.checkpoints) w.Checkpoint(c);
    if (d.ended) w.End(d.end);
    std::vector<uint8_t> chunk;
    w.TakeChunk(chunk);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

game::ReplayData ReadBack(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    game::ReplayData d;
    std::string why;
    EXPECT_EQ(game::ReadReplay(bytes, d, why), game::ReplayReadResult::ok) << why;
    return d;
}

}  // namespace

TEST(CommandLine, VerifyReplaySaysWhatItFoundInItsExitStatus) {
    if (!fs::exists(RIFTROOMS_EXE)) GTEST_SKIP() << "the executable is not built";
    const fs::path dir = testing_support::UniqueTempDir("riftrooms_cli_replay");
    fs::create_directories(dir);
    Ran rec = Exe("--headless --seed 6 --data-dir " + (dir / "data").string());
    ASSERT_EQ(rec.status, 0) << rec.output;
    const fs::path good = dir / "data" / "replays" / "run-1.rrp";
    ASSERT_TRUE(fs::exists(good));
    const game::ReplayData d = ReadBack(good);
    ASSERT_GT(d.checkpoints.size(), 20u);

    game::ReplayData hashChanged = d;
    hashChanged.checkpoints[20].hash[static_cast<int>(game::StatePart::navigation)] ^= 1;
    WriteReplay(dir / "hash.rrp", hashChanged);
    game::ReplayData versionChanged = d;
    versionChanged.header.simVersion += 1;
    WriteReplay(dir / "version.rrp", versionChanged);
    game::ReplayData contentChanged = d;
    contentChanged.header.contentHash = "0000000000000000";
    WriteReplay(dir / "content.rrp", contentChanged);
    game::ReplayData buildChanged = d;
    buildChanged.header.buildId = "Elsewhere GNU 99";
    WriteReplay(dir / "build.rrp", buildChanged);
    std::ofstream(dir / "junk.rrp") << "not a replay at all";

    struct Case {
        std::string file;
        int status;
        std::string says;
    };
    const std::string at = "frame " + std::to_string(d.checkpoints[20].frame) + " (fixed step " +
                           std::to_string(d.checkpoints[20].fixedStep) + "): navigation differ";
    const Case cases[] = {
        {good.string(), 0, "checkpoints match, the run's end included"},
        {(dir / "hash.rrp").string(), 1, at},
        {(dir / "version.rrp").string(), 3, "refused: recorded by simulation version"},
        {(dir / "content.rrp").string(), 3, "refused: recorded with simulation content 0000"},
        {(dir / "build.rrp").string(), 0, "recorded by build Elsewhere GNU 99, playing in build"},
        {(dir / "junk.rrp").string(), 3, "not a replay"},
        {(dir / "missing.rrp").string(), 4, "cannot be read"},
    };
    for (const Case& k : cases) {
        Ran r = Exe("--headless --verify-replay " + k.file);
        EXPECT_EQ(r.status, k.status) << k.file << "\n" << r.output;
        EXPECT_NE(r.output.find(k.says), std::string::npos) << k.file << "\n" << r.output;
    }
    // A replay plays what it recorded: nothing on the command line may change it.
    for (const std::string& args :
         {"--headless --verify-replay " + good.string() + " --runs 2",
          "--verify-replay " + good.string() + " --replay " + good.string(),
          "--headless --verify-replay " + good.string() + " --arena"}) {
        Ran r = Exe(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.err.find("take a replay file alone"), std::string::npos) << r.output;
    }
    Ran r = Exe("--headless --replay " + good.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.err.find("--replay shows a replay in the window"), std::string::npos) << r.output;
    fs::remove_all(dir);
}
