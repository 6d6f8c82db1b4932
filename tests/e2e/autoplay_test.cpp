// The autoplay bot on the real binary: it plays from the main menu through the real buttons
// and keys, and its summary agrees with what the game stored.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// The game's content with the first missions' grazers slower than the starting lion: the
// stock gazelle outruns it, and this test is about the bot, not the balance.
void WriteCatchableContent(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(KESTROVA_CONTENT_SOURCE)) {
        const std::filesystem::path copy = folder / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy);
        if (entry.path().filename() != "creatures.json") {
            continue;
        }
        Json creatures = Json::parse(std::ifstream(entry.path()));
        for (Json& creature : creatures["creatures"]) {
            if (creature["kind"] == "Gazele" || creature["kind"] == "Zebra") {
                creature["runSpeed"] = 6.0;
            }
        }
        std::ofstream(copy, std::ios::trunc) << creatures.dump();
    }
}

TEST(Autoplay, PlaysTwoMissionsFromTheMenuAndItsSummaryMatchesTheSaves) {
    testing_support::TempDir data;
    testing_support::TempDir content;
    WriteCatchableContent(content.path());
    const std::string contentDir = "KESTROVA_CONTENT_DIR=" + content.path().string();
    Json summary;
    {
        KestrovaProcess bot(
            {"--headless", "--data-dir", data.path().string(), "--seed", "3", "--autoplay", "2"},
            data.path() / "stderr", {contentDir});
        const auto line = bot.ReadLine(std::chrono::seconds(180));
        ASSERT_TRUE(line.has_value()) << bot.ErrorOutput();
        summary = Json::parse(*line);
        EXPECT_EQ(bot.WaitExit(), 0) << bot.ErrorOutput();
    }
    EXPECT_EQ(summary["missions"], 2);
    EXPECT_EQ(summary["won"], 2);
    EXPECT_EQ(summary["lost"], 0);
    EXPECT_EQ(summary["kills"], 3);  // a gazelle, then two zebras
    EXPECT_EQ(summary["levelsGained"], 0);
    EXPECT_GT(summary["coinsEarned"], 0);
    EXPECT_GT(summary["diamondsEarned"], 0);
    EXPECT_EQ(summary["position"], Json::parse(R"({"map": 0, "group": 0, "mission": 2})"));
    EXPECT_GT(summary["frames"], 0);

    // What the next start finds stored is what the bot reported.
    KestrovaProcess game(KestrovaProcess::ControlArgs(data.path()), data.path() / "stderr2",
                         {contentDir});
    Json state;
    for (int frame = 0; frame < 600; ++frame) {
        game.Request(R"({"op":"step","frames":1})");
        state = game.Request(R"({"op":"state"})");
        if (state["scene"] == "MainMenu") {
            break;
        }
    }
    ASSERT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["coins"], summary["coins"]);
    EXPECT_EQ(state["diamonds"], summary["diamonds"]);
    EXPECT_EQ(state["prefs"]["totalkils_"], 3);
    EXPECT_EQ(state["navigator"], summary["position"]);
    // Earnings count from the wallets the player found at the menu, start-up gift included.
    EXPECT_EQ(int(summary["coins"]) - int(summary["coinsEarned"]), 200);
    EXPECT_EQ(int(summary["diamonds"]) - int(summary["diamondsEarned"]), 50);
    game.Request(R"({"op":"quit"})");
    EXPECT_EQ(game.WaitExit(), 0);
}

}  // namespace
}  // namespace e2e
