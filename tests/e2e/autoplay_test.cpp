// The autoplay bot on the real binary: it plays from the main menu through the real buttons
// and keys, and its summary agrees with what the game stored.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

void CopyContent(const fs::path& folder) {
    fs::copy(KESTROVA_CONTENT_SOURCE, folder, fs::copy_options::recursive);
}

template <class Edit>
void EditJson(const fs::path& file, Edit edit) {
    Json json = Json::parse(std::ifstream(file));
    edit(json);
    std::ofstream(file, std::ios::trunc) << json.dump();
}

// The game's content with the first group's grazers slower than the starting lion and its
// fighters' bites weaker: the stock gazelle outruns the lion and two hyenas can outfight it, and
// this test is about the bot and the saves, not the balance.
void WriteWinnableContent(const fs::path& folder) {
    CopyContent(folder);
    EditJson(folder / "creatures.json", [](Json& creatures) {
        for (Json& creature : creatures["creatures"]) {
            if (creature["kind"] == "Gazele" || creature["kind"] == "Zebra") {
                creature["runSpeed"] = 6.0;
            }
            if (creature.contains("attackDamageMin")) {
                creature["attackDamageMin"] = 2;
                creature["attackDamageMax"] = 3;
            }
        }
    });
}

// The game's content with every fighter killing at one bite and every mission of the first
// story group and of the first survival group a pair of hyenas: the bot loses them all.
void WriteDeadlyContent(const fs::path& folder) {
    CopyContent(folder);
    EditJson(folder / "creatures.json", [](Json& creatures) {
        for (Json& creature : creatures["creatures"]) {
            if (creature.contains("attackDamageMin")) {
                creature["attackDamageMin"] = 1000;
                creature["attackDamageMax"] = 1000;
            }
        }
    });
    EditJson(folder / "campaign.json", [](Json& campaign) {
        const Json hyena = Json::parse(
            R"({"type": "Hyena", "animals": "models/hyena", "AnimalImage": "icons/hyena"})");
        for (Json& group : campaign["maps"][0]["missionGroups"]) {
            for (Json& mission : group["missions"]) {
                mission["animals"] = Json::array({hyena, hyena});
            }
        }
    });
}

// "upgrade Lion health 3" -> health; the animal's name may have blanks.
std::string UpgradedAttribute(const std::string& bought) {
    const std::size_t level = bought.rfind(' ');
    const std::size_t attribute = bought.rfind(' ', level - 1);
    return bought.substr(attribute + 1, level - attribute - 1);
}

TEST(Autoplay, PlaysTheFirstGroupFromTheMenuAndItsSummaryMatchesTheSaves) {
    testing_support::TempDir data;
    testing_support::TempDir content;
    WriteWinnableContent(content.path());
    const std::string contentDir = "KESTROVA_CONTENT_DIR=" + content.path().string();
    // Six story missions and, as the fifth mission, one survival run.
    Json summary;
    {
        KestrovaProcess bot(
            {"--headless", "--data-dir", data.path().string(), "--seed", "3", "--autoplay", "7"},
            data.path() / "stderr", {contentDir});
        const auto line = bot.ReadLine(std::chrono::seconds(240));
        ASSERT_TRUE(line.has_value()) << bot.ErrorOutput();
        summary = Json::parse(*line);
        EXPECT_EQ(bot.WaitExit(), 0) << bot.ErrorOutput();
    }
    EXPECT_EQ(summary["missions"], 7);
    EXPECT_EQ(summary["won"], 6);
    EXPECT_EQ(summary["lost"], 0);
    const Json& survival = summary["survival"];
    EXPECT_EQ(survival["played"], 1);
    EXPECT_EQ(int(survival["left"]) + int(survival["died"]), 1);
    // Twelve targets in the group's six missions, and the survival run's kills.
    EXPECT_EQ(summary["kills"], 12 + int(survival["kills"]));
    // Earnings are what the missions paid: the group's rewards and 50 coins a survival kill.
    EXPECT_EQ(summary["coinsEarned"], 1350 + 50 * int(survival["kills"]));
    EXPECT_EQ(summary["diamondsEarned"], 7);
    EXPECT_GT(summary["frames"], 0);
    // The last win leads back to the group's first mission.
    EXPECT_EQ(summary["position"], Json::parse(R"({"map": 0, "group": 0, "mission": 0})"));
    EXPECT_FALSE(summary["bought"].empty());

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
    // The menu's start callbacks load the profile.
    game.Request(kStepToMenu);
    state = game.Request(R"({"op":"state"})");
    // Wallets: the start (the first-run gift) plus what was earned, less what was spent.
    EXPECT_EQ(state["coins"], summary["coins"]);
    EXPECT_EQ(state["diamonds"], summary["diamonds"]);
    EXPECT_EQ(state["prefs"]["TotalCoins"], summary["coins"]);
    EXPECT_EQ(int(summary["coins"]),
              200 + int(summary["coinsEarned"]) - int(summary["coinsSpent"]));
    EXPECT_EQ(int(summary["diamonds"]),
              50 + int(summary["diamondsEarned"]) - int(summary["diamondsSpent"]));

    // The progress record: the whole group won, and the next group open.
    const Json record = Json::parse(std::string(state["prefs"]["SaveMapData"]));
    const Json& groups = record["Maps"][0]["MissionGroups"];
    for (const Json& mission : groups[0]["Missions"]) {
        EXPECT_EQ(mission["Completed"], "true");
    }
    EXPECT_EQ(groups[1]["unlock"], "true");
    EXPECT_EQ(groups[1]["Missions"][0]["unlock"], "true");
    EXPECT_EQ(groups[1]["Missions"][0]["Completed"], "false");
    EXPECT_EQ(state["navigator"], Json::parse(R"({"map": 0, "group": 1, "mission": 0})"));

    // The profile: the levels gained, the kills, and every upgrade and skill bought.
    const Json& profile = state["profile"];
    EXPECT_EQ(profile["playerLevel"], 1 + int(summary["levelsGained"]));
    EXPECT_EQ(profile["maxHuntAnimal"], summary["kills"]);
    EXPECT_EQ(state["prefs"]["totalkils_"], summary["kills"]);
    std::map<std::string, int> upgrades;
    int skills = 0;
    int animals = 0;
    for (const Json& bought : summary["bought"]) {
        const std::string what = bought;
        if (what.starts_with("upgrade ")) {
            ++upgrades[UpgradedAttribute(what)];
        } else if (what.starts_with("skill ")) {
            ++skills;
        } else if (what.starts_with("animal ")) {
            ++animals;
        }
    }
    EXPECT_EQ(profile["currHealthCount"], 1 + upgrades["health"]);
    EXPECT_EQ(profile["currDefenceCount"], 1 + upgrades["defence"]);
    EXPECT_EQ(profile["currAttackCount"], 1 + upgrades["attack"]);
    EXPECT_EQ(profile["currSpeedCount"], 1 + upgrades["speed"]);
    int unlockedSkills = 0;
    for (const Json& skill : profile["skills"]) {
        unlockedSkills += skill["unlock"] == true ? 1 : 0;
    }
    EXPECT_EQ(unlockedSkills, skills);
    // The catalogue, as the animal selection reads it from its file: the starting lion and
    // every animal bought.
    EXPECT_EQ(game.Request(R"({"op":"click","path":"MainMenu/btnPlay"})")["ok"], true);
    game.Request(kStepToMenu);
    const Json selection = game.Request(R"({"op":"state"})");
    int owned = 0;
    for (const Json& animal : selection["catalogue"]) {
        owned += animal["unlock"] == true ? 1 : 0;
    }
    EXPECT_EQ(owned, 1 + animals);
    game.Request(R"({"op":"quit"})");
    EXPECT_EQ(game.WaitExit(), 0);
}

// As on a phone, with the game as it ships: every screen from the privacy notice to the result
// window tapped, the animal steered with the on-screen stick and biting with its button, and the
// first mission won. The run's recording shows the game read nothing but fingers and taps.
TEST(Autoplay, ATouchOnlyRunWinsTheFirstMission) {
    testing_support::TempDir data;
    Json summary;
    {
        KestrovaProcess bot({"--headless", "--data-dir", data.path().string(), "--seed", "1",
                             "--touch-only", "--autoplay", "1"},
                            data.path() / "stderr");
        const auto line = bot.ReadLine(std::chrono::seconds(240));
        ASSERT_TRUE(line.has_value()) << bot.ErrorOutput();
        summary = Json::parse(*line);
        EXPECT_EQ(bot.WaitExit(), 0) << bot.ErrorOutput();
    }
    EXPECT_EQ(summary["missions"], 1);
    EXPECT_EQ(summary["won"], 1);
    EXPECT_EQ(summary["position"], Json::parse(R"({"map": 0, "group": 0, "mission": 1})"));

    std::map<std::string, int> devices;
    std::map<std::string, int> ops;
    for (const auto& entry : fs::directory_iterator(data.path() / "replays")) {
        std::ifstream recording(entry.path());
        for (std::string line; std::getline(recording, line);) {
            const Json record = Json::parse(line, nullptr, false);
            if (record.contains("device")) {
                ++devices[record["device"]];
            }
            if (record.contains("op")) {
                ++ops[record["op"]["op"]];
            }
        }
    }
    EXPECT_GT(devices["finger"], 0);
    EXPECT_EQ(devices.size(), 1u) << Json(devices).dump();
    EXPECT_GT(ops["tap"], 0);
    ops.erase("tap");
    ops.erase("quit");
    EXPECT_TRUE(ops.empty()) << Json(ops).dump();
}

// A touch-only run under the control protocol: the ops that stand for the keyboard and the
// mouse are refused, a finger plays.
TEST(Autoplay, TouchOnlyRefusesTheKeyboardAndTheMouseButNotAFinger) {
    testing_support::TempDir data;
    std::vector<std::string> args = KestrovaProcess::ControlArgs(data.path());
    args.push_back("--touch-only");
    KestrovaProcess game(args, data.path() / "stderr");
    game.Request(kStepToMenu);
    const struct {
        const char* line;
        bool ok;
        const char* error;
    } cases[] = {
        {R"({"op":"key","key":"escape","down":true})", false,
         "key: this run takes touch only (--touch-only)"},
        {R"({"op":"pointer","x":10,"y":10,"down":true})", false,
         "pointer: this run takes touch only (--touch-only); use touch"},
        {R"({"op":"touch","finger":0,"x":10,"y":10,"down":true})", true, ""},
        {R"({"op":"touch","finger":0,"x":10,"y":10})", false, "touch: "},
        {R"({"op":"tap","path":"btnAccept"})", true, ""},
    };
    for (const auto& c : cases) {
        const Json reply = game.Request(c.line);
        EXPECT_EQ(reply.value("ok", !c.ok), c.ok) << c.line << " " << reply.dump();
        EXPECT_EQ(reply.value("error", std::string()).substr(0, std::string(c.error).size()),
                  c.error)
            << reply.dump();
    }
    game.Request(R"({"op":"step","frames":3})");
    // The tap landed: the privacy notice is gone and the main menu's play button is usable.
    EXPECT_EQ(game.Request(R"({"op":"tap","path":"MainMenu/btnPlay"})").value("ok", false), true);
    game.Request(R"({"op":"quit"})");
    EXPECT_EQ(game.WaitExit(), 0);
}

TEST(Autoplay, LostMissionsAndADeathInSurvivalEndTheRunWithoutAStall) {
    testing_support::TempDir data;
    testing_support::TempDir content;
    WriteDeadlyContent(content.path());
    KestrovaProcess bot(
        {"--headless", "--data-dir", data.path().string(), "--seed", "3", "--autoplay", "5"},
        data.path() / "stderr", {"KESTROVA_CONTENT_DIR=" + content.path().string()});
    const auto line = bot.ReadLine(std::chrono::seconds(120));
    ASSERT_TRUE(line.has_value()) << bot.ErrorOutput();
    const Json summary = Json::parse(*line);
    EXPECT_EQ(bot.WaitExit(), 0) << bot.ErrorOutput();
    EXPECT_EQ(summary["missions"], 5);
    EXPECT_EQ(summary["won"], 0);
    EXPECT_EQ(summary["lost"], 4);
    EXPECT_EQ(summary["survival"],
              Json::parse(R"({"played": 1, "kills": 0, "left": 0, "died": 1})"));
    // A lost mission pays nothing, and neither does a survival run without a kill.
    EXPECT_EQ(summary["coinsEarned"], 0);
    EXPECT_EQ(summary["diamondsEarned"], 0);
    EXPECT_EQ(int(summary["coins"]), 200 - int(summary["coinsSpent"]));
    // The run ends in the survival group of the map it played.
    EXPECT_EQ(summary["position"], Json::parse(R"({"map": 0, "group": 2, "mission": 0})"));
}

// The bot plays as a player with other keys would: it reads the bindings and presses the keys
// bound to moving, running and biting.
TEST(Autoplay, ThePlayersOwnBindingsAreTheKeysItPresses) {
    testing_support::TempDir data;
    std::ofstream(data.path() / "settings.json") << R"({"bindings": {
        "forward": {"keys": ["i", null], "gamepad": null},
        "back": {"keys": ["k", null], "gamepad": null},
        "left": {"keys": ["j", null], "gamepad": null},
        "right": {"keys": ["l", null], "gamepad": null},
        "run": {"keys": ["u", null], "gamepad": null},
        "attack": {"keys": ["o", null], "gamepad": null}}})";
    KestrovaProcess bot(
        {"--headless", "--data-dir", data.path().string(), "--seed", "3", "--autoplay", "1"},
        data.path() / "stderr");
    const auto line = bot.ReadLine(std::chrono::seconds(300));
    ASSERT_TRUE(line.has_value()) << bot.ErrorOutput();
    const Json summary = Json::parse(*line);
    EXPECT_EQ(bot.WaitExit(), 0) << bot.ErrorOutput();
    EXPECT_EQ(summary["missions"], 1);
    EXPECT_EQ(summary["won"], 1) << "W A S D and Space do nothing now; I J K L and O hunt";
}

}  // namespace
}  // namespace e2e
