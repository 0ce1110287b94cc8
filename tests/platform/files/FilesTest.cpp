#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "support/TempDir.h"

using namespace platform;

namespace {
// Every name in dir, sorted: a write must leave nothing there but its file.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> n;
    for (auto& e : std::filesystem::directory_iterator(dir))
        n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}
}  // namespace

TEST(Files, WriteReadAndDirectories) {
    std::string base = testing_support::UniqueTempDir("riftrooms_files_test").string();
    std::string dir = base + "/a/b";
    std::filesystem::remove_all(base);
    EXPECT_FALSE(Files::DirectoryExists(dir));
    EXPECT_TRUE(Files::CreateDirectory(dir));
    EXPECT_TRUE(Files::DirectoryExists(dir));
    std::string path = dir + "/Rune.json";
    std::string out = "untouched";
    EXPECT_FALSE(Files::ReadAllText(path, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(Files::WriteAllText(path, "{\"a\": \"ルーン\"}"));
    EXPECT_TRUE(Files::FileExists(path));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"Rune.json"}) << "the temporary is renamed away";
    ASSERT_TRUE(Files::ReadAllText(path, out));
    EXPECT_EQ(out, "{\"a\": \"ルーン\"}");
    EXPECT_FALSE(Files::WriteAllText(dir + "/missing/dir/x.json", "x"));
    Files::SetPersistentDataPath(dir + "/data/");
    EXPECT_EQ(Files::PersistentDataPath(), dir + "/data");
    EXPECT_FALSE(Files::DirectoryExists(dir + "/data")) << "made only when a writer needs it";
}

// A write that fails or dies at any step leaves the old file or the new one, whole.
TEST(Files, InterruptedWriteLeavesOldOrNewFile) {
    const std::string dir = testing_support::UniqueTempDir("riftrooms_files_fault").string();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Files::CreateDirectory(dir));
    const std::string path = dir + "/save.json";
    const std::string oldText = "{\"old\": 1}";
    const std::string newText = "{\"new\": 2, \"padding\": \"xxxxxxxxxxxxxxxx\"}";

    struct Case {
        Files::WriteStep step;
        bool newInPlace;  // the rename had happened when the fault struck
    };
    const Case cases[] = {{Files::WriteStep::open, false},
                          {Files::WriteStep::write, false},
                          {Files::WriteStep::flush, false},
                          {Files::WriteStep::rename, false},
                          {Files::WriteStep::flushFolder, true}};
    for (bool abandon : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "step " << int(c.step) << (abandon ? " abandoned" : " failed"));
            ASSERT_TRUE(Files::WriteAllText(path, oldText));
            Files::InjectWriteFault(c.step, abandon);
            bool durable = true;
            // True exactly when the new text is in place; never durable after a fault.
            EXPECT_EQ(Files::WriteAllText(path, newText, &durable), c.newInPlace);
            EXPECT_FALSE(durable);
            std::string out;
            ASSERT_TRUE(Files::ReadAllText(path, out));
            EXPECT_EQ(out, c.newInPlace ? newText : oldText);
            if (!abandon) {
                EXPECT_EQ(Names(dir), std::vector<std::string>{"save.json"})
                    << "a failed write cleans up";
            }
        }
    }
    // The fault is one-shot.
    bool durable = false;
    EXPECT_TRUE(Files::WriteAllText(path, newText, &durable));
    EXPECT_TRUE(durable);
    std::string out;
    ASSERT_TRUE(Files::ReadAllText(path, out));
    EXPECT_EQ(out, newText);
}

// Leftovers of a crash, or a stale temporary nobody can open, never block a save: the
// first write of the file clears our own leftovers and every write takes a fresh name.
TEST(Files, StaleTemporariesNeitherBlockNorLinger) {
    const std::string dir = testing_support::UniqueTempDir("riftrooms_files_stale").string();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Files::CreateDirectory(dir));
    const std::string path = dir + "/save.json";
    // The fixed name older builds used, made unopenable as a file (even for root).
    ASSERT_TRUE(Files::CreateDirectory(path + ".tmp"));
    std::ofstream(dir + "/.save.json.tmp-a1B2c3") << "{\"torn";
    std::ofstream(dir + "/.other.json.tmp-a1B2c3") << "not ours to remove";
    std::ofstream(dir + "/.save.json.tmp-notours") << "not our pattern";
    ASSERT_TRUE(Files::WriteAllText(path, "{\"a\": 1}"));
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{".other.json.tmp-a1B2c3", ".save.json.tmp-notours",
                                        "save.json", "save.json.tmp"}));
    // A crash mid-save in this process leaves its temporary; the next save still succeeds.
    Files::InjectWriteFault(Files::WriteStep::write, /*abandon=*/true);
    EXPECT_FALSE(Files::WriteAllText(path, "{\"a\": 2}"));
    EXPECT_EQ(Names(dir).size(), 5u);
    ASSERT_TRUE(Files::WriteAllText(path, "{\"a\": 3}"));
    std::string out;
    ASSERT_TRUE(Files::ReadAllText(path, out));
    EXPECT_EQ(out, "{\"a\": 3}");
}

// The data folder comes from one place: --data-dir first, then the folder the system gives
// the app (a phone's), then the desktop's $XDG_DATA_HOME/riftrooms or ~/.local/share.
TEST(Files, TheDataFolderIsTheChosenOneThenTheSystemsThenTheDesktops) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("files_datapath");
    const std::string before = Files::PersistentDataPath();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string oldXdg = xdg ? xdg : "";
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    Files::SetPersistentDataPath("");

    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "xdg" / "riftrooms").string());
    EXPECT_TRUE(Files::DirectoryExists((dir / "xdg" / "riftrooms").string()));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (dir / "home").c_str(), 1);
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "home/.local/share/riftrooms").string());

    Files::SetSystemDataPath((dir / "app" / "files").string() + "/");
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "app" / "files").string());
    Files::SetPersistentDataPath((dir / "chosen").string());
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "chosen").string());
    EXPECT_FALSE(Files::DirectoryExists((dir / "chosen").string())) << "made before a write";
    Files::SetPersistentDataPath("");
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "app" / "files").string());
    Files::SetSystemDataPath("");
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "home/.local/share/riftrooms").string());

    if (xdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    if (home)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
    Files::SetPersistentDataPath(before);
    std::filesystem::remove_all(dir);
}
