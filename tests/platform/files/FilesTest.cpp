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
    EXPECT_TRUE(Files::DirectoryExists(dir + "/data"));
}
