// The folder digest: the same files give the same value, any change of a file or a name
// changes it, and skipped top-level folders do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/TreeDigest.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

uint64_t Digest(const fs::path& dir) {
    uint64_t d = 0;
    std::string why;
    EXPECT_TRUE(platform::DigestTree(dir.string(), {"models", "lang"}, d, why)) << why;
    return d;
}
}  // namespace

TEST(TreeDigest, SeesEveryChangeOfTheFilesItReadsAndNoneOfTheSkippedOnes) {
    const fs::path root = testing_support::UniqueTempDir("tree_digest");
    const fs::path a = root / "a", b = root / "b";
    for (const fs::path& d : {a, b}) {
        Write(d / "templates" / "unit.json", "{\"hp\": 10}");
        Write(d / "scenes" / "scene0.json", "{}");
        Write(d / "models" / "knight.glb", "mesh");
    }
    const uint64_t base = Digest(a);
    EXPECT_EQ(Digest(b), base);
    EXPECT_EQ(platform::DigestHex(base).size(), 16u);

    Write(b / "models" / "knight.glb", "another mesh");
    Write(b / "lang" / "en.json", "{}");
    EXPECT_EQ(Digest(b), base) << "models and catalogues are not the simulation's";

    struct Change {
        const char* what;
        fs::path file;
        std::string text;
    };
    const Change changes[] = {
        {"a byte of a file", "templates/unit.json", "{\"hp\": 11}"},
        {"a new file", "templates/extra.json", ""},
        {"a folder named models below the top", "templates/models/x.json", "{}"},
    };
    for (const Change& c : changes) {
        fs::remove_all(b);
        fs::copy(a, b, fs::copy_options::recursive);
        Write(b / c.file, c.text);
        EXPECT_NE(Digest(b), base) << c.what;
    }
    fs::remove_all(b);
    fs::copy(a, b, fs::copy_options::recursive);
    fs::rename(b / "scenes" / "scene0.json", b / "scenes" / "scene9.json");
    EXPECT_NE(Digest(b), base) << "a renamed file";

    uint64_t d = 0;
    std::string why;
    EXPECT_FALSE(platform::DigestTree((root / "missing").string(), {}, d, why));
    EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;
}
