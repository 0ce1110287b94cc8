// The whole game headless: a full-auto run goes from the lobby through the adventure and its
// end screen back to the lobby, changes the rune save as a player's run would, and the same
// seed prints the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/files/Files.h"
#include "support/TempDir.h"
#include "testbed/run/GameRun.h"

TEST(GameRun, AFullAutoRunComesBackToTheLobbyAndTheSameSeedPrintsTheSameBytes) {
    const std::filesystem::path dir = testing_support::UniqueTempDir("game_run");
    const std::string oldData = platform::Files::PersistentDataPath();
    std::string first, second;
    for (std::string* out : {&first, &second}) {
        // Each play starts from the same (empty) saves, as a replay with --seed would.
        std::filesystem::remove_all(dir);
        platform::Files::SetPersistentDataPath(dir.string());
        std::ostringstream s;
        testbed::GameRunOptions o;
        o.seed = 2;
        EXPECT_EQ(testbed::RunGames(o, s), 0) << s.str();
        *out = s.str();
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("room 1: "), std::string::npos) << first;
    const size_t summary = first.find("run 1: hero ");
    ASSERT_NE(summary, std::string::npos) << first;
    const std::string line = first.substr(summary);
    EXPECT_TRUE(line.find(", clear, ") != std::string::npos ||
                line.find(", over, ") != std::string::npos)
        << line;
    EXPECT_NE(line.find("seed 2\n"), std::string::npos) << line;
    EXPECT_EQ(line.find("companions none"), std::string::npos) << line;  // full auto took two
    // The end screen kept a rune: the hero's save file exists now.
    bool saved = false;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Rune"))
        saved = saved || e.path().filename().string().rfind("Rune", 0) == 0;
    EXPECT_TRUE(saved);
    platform::Files::SetPersistentDataPath(oldData);
    std::filesystem::remove_all(dir);
}
