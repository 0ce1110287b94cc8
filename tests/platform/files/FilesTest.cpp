#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Files.h"
#include "support/TempDir.h"

using namespace platform;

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
    EXPECT_FALSE(Files::FileExists(path + ".tmp")) << "the temporary is renamed away";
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
    const Case cases[] = {{Files::WriteStep::open, false},   {Files::WriteStep::write, false},
                          {Files::WriteStep::flush, false},  {Files::WriteStep::rename, false},
                          {Files::WriteStep::flushFolder, true}};
    for (bool abandon : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << int(c.step) << (abandon ? " abandoned" : " failed"));
            std::filesystem::remove(path + ".tmp");
            ASSERT_TRUE(Files::WriteAllText(path, oldText));
            Files::InjectWriteFault(c.step, abandon);
            EXPECT_FALSE(Files::WriteAllText(path, newText));
            std::string out;
            ASSERT_TRUE(Files::ReadAllText(path, out));
            EXPECT_EQ(out, c.newInPlace ? newText : oldText);
            if (!abandon) {
                EXPECT_FALSE(Files::FileExists(path + ".tmp")) << "a failed write cleans up";
            }
        }
    }
    // The fault is one-shot.
    EXPECT_TRUE(Files::WriteAllText(path, newText));
    std::string out;
    ASSERT_TRUE(Files::ReadAllText(path, out));
    EXPECT_EQ(out, newText);
}
