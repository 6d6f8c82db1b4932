// Missions played on the real binary through the control protocol: a won mission with its
// payment and stored progress, a map's story won and play going on to the next map, the
// pause key, and a hunt in which the creatures kill the player.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// The arguments are taken by value, so adding the op does not touch the caller's object. With none
// given the result is just the op, as in {"op":"state"}.
Json Command(std::string_view op, Json arguments = Json::object()) {
    arguments["op"] = op;
    return arguments;
}

class Session {
public:
    explicit Session(const std::filesystem::path& dir)
        : game(KestrovaProcess::ControlArgs(dir), dir / "stderr") {}

    Json Do(std::string_view op, Json arguments = Json::object()) {
        return game.Request(Command(op, std::move(arguments)).dump());
    }
    Json State() { return Do("state"); }
    // Through the splash to the menu, whose navigator carries the mission.
    void EnterMenu() {
        for (int frame = 0; frame < 600 && State()["scene"] != "MainMenu"; ++frame) {
            Step(1);
        }
        ASSERT_EQ(State()["scene"], "MainMenu");
    }
    void Step(int frames) { Do("step", {{"frames", frames}}); }
    // From the start to the hunt of the menu's active mission, its briefing closed.
    void EnterHunt() {
        EnterMenu();
        Do("load_scene", {{"index", 2}});
        Step(2);
        ASSERT_EQ(Do("click", {{"path", "btnCloseBriefing"}})["ok"], true);
        Step(2);
    }
    void Wait(double seconds) { Do("wait", {{"seconds", seconds}}); }

    // From the briefing to the success window: every target killed by kind.
    void WinMission() {
        // Needs a mission that has just begun, with its briefing still open.
        ASSERT_EQ(Do("click", {{"path", "btnCloseBriefing"}})["ok"], true);
        Step(2);
        // The targets are copied out before the first kill, so the loop walks the list as it was
        // at the start. A target listed twice gets two kill commands, as with the two zebras of
        // the second mission.
        const Json state = State();
        for (const Json& target : state["mission"]["targets"]) {
            ASSERT_EQ(Do("kill", {{"kind", target["type"]}})["ok"], true);
        }
        // The success window does not have to appear at once: it must be the only window open 3.1
        // seconds after the last kill.
        Wait(3.1);
        ASSERT_EQ(State()["windows"], Json::array({"winLevelUp"}));
    }

    KestrovaProcess game;
};

// A file that cannot be opened gives an empty text, so a search in it finds nothing and the
// caller's check fails.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Gameplay, AMissionWonThroughTheProtocolPaysAndIsStored) {
    testing_support::TempDir dir;
    Session s(dir.path());
    const Json early = s.Do("load_scene", {{"name", "Gameplay"}});
    EXPECT_EQ(
        early["error"],
        "load_scene: the gameplay scene plays the menu's active mission: load MainMenu first");
    s.EnterMenu();
    for (const char* op : {"kill", "hurt_player"}) {
        const Json reply = s.Do(op, {{"kind", "Zebra"}, {"amount", 5}});
        EXPECT_EQ(reply["error"], std::string(op) + ": not in the gameplay scene");
    }
    const Json menu = s.State();
    EXPECT_TRUE(menu["mission"].is_null());
    EXPECT_TRUE(menu["player"].is_null());
    EXPECT_EQ(s.Do("load_scene", {{"name", "Hunting"}})["error"],
              "load_scene: no scene named \"Hunting\"");
    for (const int index : {-1, 3}) {  // the scenes are 0, 1 and 2
        const Json reply = s.Do("load_scene", {{"index", index}});
        EXPECT_EQ(reply["ok"], false) << index;
        EXPECT_EQ(s.State()["scene"], "MainMenu");
    }

    EXPECT_EQ(s.Do("load_scene", {{"name", "Gameplay"}})["index"], 2);
    s.Step(2);
    Json state = s.State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["player"]["health"], 100);
    EXPECT_EQ(state["player"]["state"], "Idle");
    EXPECT_EQ(state["creatures"], Json::array());
    EXPECT_EQ(state["mission"]["Gold"], 100);
    EXPECT_EQ(state["mission"]["targets"],
              Json::parse(R"([{"type": "Gazele", "iskilled": false}])"));

    s.WinMission();
    state = s.State();
    EXPECT_EQ(state["mission"]["targets"][0]["iskilled"], true);
    EXPECT_EQ(state["mission"]["DisplayTotalKills"], 1);
    EXPECT_EQ(state["coins"], 300);
    EXPECT_EQ(state["diamonds"], 51);
    EXPECT_EQ(state["prefs"]["TotalCoins"], 300);
    EXPECT_EQ(state["prefs"]["totalkils_"], 1);
    EXPECT_EQ(state["profile"]["currentXP"], 100);
    EXPECT_EQ(state["navigator"]["mission"], 1);
    const std::string record = state["prefs"]["SaveMapData"];
    EXPECT_EQ(
        record.find(
            R"("Missions":[ {"unlock":"true", "selected":"false", "Completed":"true"}, {"unlock":"true", "selected":"true", "Completed":"false"})"),
        record.find("\"Missions\""));
    EXPECT_EQ(s.Do("ui", {{"path", "winLevelUp/txtGold"}})["widgets"][1]["text"], "100");

    // Restart plays the next mission: two zebras.
    ASSERT_EQ(s.Do("click", {{"path", "winLevelUp/btnRetart"}})["ok"], true);
    s.Step(2);
    state = s.State();
    EXPECT_EQ(state["windows"], Json::array());
    EXPECT_EQ(state["mission"]["targets"].size(), 2u);
    EXPECT_EQ(state["mission"]["Gold"], 140);

    const Json quit = s.Do("quit");
    EXPECT_EQ(quit["saved"], true);
    EXPECT_EQ(s.game.WaitExit(), 0);
    EXPECT_NE(FileText(dir.path() / "saveload.json").find("\"currentXP\": 100"), std::string::npos);
}

// The mission is reached by the buttons a player would press, with no load_scene, and left by the
// success window's home button.
TEST(Gameplay, TheMenusPlayLeadsIntoTheMissionAndHomeLeadsBack) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterMenu();
    s.Step(2);
    ASSERT_EQ(s.Do("click", {{"path", "btnAccept"}})["ok"], true);
    s.Step(2);
    ASSERT_EQ(s.Do("click", {{"path", "btnPlay"}})["ok"], true);
    s.Step(2);
    // The full path is needed because the main menu has a btnPlay of its own.
    ASSERT_EQ(s.Do("click", {{"path", "CharacterSelection/winCusomization/btnPlay"}})["ok"], true);
    Json state = s.State();
    for (int frame = 0; frame < 120 && state["scene"] != "Gameplay"; ++frame) {
        s.Step(1);
        state = s.State();
    }
    ASSERT_EQ(state["scene"], "Gameplay");
    s.Step(2);
    s.WinMission();
    ASSERT_EQ(s.Do("click", {{"path", "winLevelUp/btnHome"}})["ok"], true);
    s.Step(2);
    state = s.State();
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["coins"], 300);
    // Missions count from 0, so 1 is the second: the win is still there after the change of scene.
    EXPECT_EQ(state["navigator"]["mission"], 1);
}

// Survival groups are never won: once a map's story is, the selection screen's play goes on
// with the next map, and so does the next start of the game.
TEST(Gameplay, PlayGoesOnWithTheStoryWhereItStopped) {
    testing_support::TempDir dir;
    const auto at = [](int map, int group, int mission) {
        return Json({{"map", map}, {"group", group}, {"mission", mission}});
    };
    const auto play = [](Session& s) {
        ASSERT_EQ(s.Do("click", {{"path", "MainMenu/btnPlay"}})["ok"], true);
        s.Step(2);
    };
    const auto start = [](Session& s) {
        ASSERT_EQ(s.Do("click", {{"path", "CharacterSelection/winCusomization/btnPlay"}})["ok"],
                  true);
        for (int frame = 0; frame < 120 && s.State()["scene"] != "Gameplay"; ++frame) {
            s.Step(1);
        }
        ASSERT_EQ(s.State()["scene"], "Gameplay");
        s.Step(2);
    };
    {
        Session s(dir.path());
        s.EnterMenu();
        s.Step(2);
        ASSERT_EQ(s.Do("click", {{"path", "btnAccept"}})["ok"], true);
        const Json groups = s.State()["campaign"][0]["missionGroups"];
        for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
            if (groups[g]["modeType"] != "MissionMode") {
                continue;
            }
            for (int m = 0; m < static_cast<int>(groups[g]["missions"].size()); ++m) {
                SCOPED_TRACE("group " + std::to_string(g) + ", mission " + std::to_string(m));
                play(s);
                ASSERT_EQ(s.State()["navigator"], at(0, g, m)) << "the first mission not won";
                start(s);
                s.WinMission();
                ASSERT_EQ(s.Do("click", {{"path", "winLevelUp/btnHome"}})["ok"], true);
                s.Step(3);
            }
        }
        EXPECT_EQ(s.State()["campaign"][0]["Completed"], true);
        EXPECT_EQ(s.State()["campaign"][1]["unlock"], true);
        play(s);
        EXPECT_EQ(s.State()["navigator"], at(1, 0, 0)) << "not map 0's survival group";
        EXPECT_EQ(s.Do("quit")["saved"], true);
        EXPECT_EQ(s.game.WaitExit(), 0);
    }
    Session s(dir.path());
    s.EnterMenu();
    EXPECT_EQ(s.State()["navigator"], at(1, 0, 0)) << "the start of the game";
    s.Step(2);
    play(s);
    EXPECT_EQ(s.State()["navigator"], at(1, 0, 0));
    start(s);
    EXPECT_EQ(s.State()["navigator"], at(1, 0, 0)) << "map 1's first mission is played";
}

TEST(Gameplay, EscapePausesTheHuntAndResumesIt) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterHunt();
    const auto escape = [&s] {
        s.Do("key", {{"key", "escape"}, {"down", true}});
        s.Step(3);
        s.Do("key", {{"key", "escape"}, {"down", false}});
        s.Step(1);
    };
    escape();
    Json state = s.State();
    EXPECT_EQ(state["windows"], Json::array({"winPause"}));
    EXPECT_NEAR(state["timeScale"].get<double>(), 0.001, 1e-6);
    escape();
    state = s.State();
    EXPECT_EQ(state["windows"], Json::array());
    EXPECT_EQ(state["timeScale"], 1.0);
}

// As a phone's app sent to the background: the hunt pauses and everything is saved, for the
// system may stop the game there without a quit; back in front it stays paused until the
// player resumes. In the menus a lost focus saves and opens nothing.
TEST(Gameplay, AHuntThatLosesTheFocusPausesSavesAndStaysPausedWhenItComesBack) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterMenu();
    ASSERT_EQ(s.Do("focus", {{"focused", false}})["focused"], false);
    s.Step(2);
    const Json menu = s.State();
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["timeScale"], 1.0);
    s.Do("focus", {{"focused", true}});
    s.Do("load_scene", {{"index", 2}});
    s.Step(2);
    ASSERT_EQ(s.Do("click", {{"path", "btnCloseBriefing"}})["ok"], true);
    s.Step(2);
    const auto storedKills = [&] {
        const Json profile = Json::parse(FileText(dir.path() / "saveload.json"), nullptr, false);
        return profile.is_object() ? profile.value("maxHuntAnimal", -1) : -1;
    };
    // A kill lives only in the run until something saves it (the mission's end, 3 s later).
    const Json target = s.State()["mission"]["targets"][0]["type"];
    ASSERT_EQ(s.Do("kill", {{"kind", target}})["ok"], true);
    s.Step(2);
    ASSERT_EQ(storedKills(), 0);

    EXPECT_EQ(s.Do("focus", {{"focused", false}}), (Json{{"ok", true}, {"focused", false}}));
    s.Step(1);
    Json state = s.State();
    EXPECT_EQ(state["windows"], Json::array({"winPause"}));
    EXPECT_NEAR(state["timeScale"].get<double>(), 0.001, 1e-6);
    EXPECT_EQ(storedKills(), 1);
    EXPECT_EQ(state["storage"]["ok"], true);

    s.Do("focus", {{"focused", true}});
    s.Wait(5.0);  // longer than the win's delay, had time run on
    state = s.State();
    EXPECT_EQ(state["windows"], Json::array({"winPause"}));
    EXPECT_NEAR(state["timeScale"].get<double>(), 0.001, 1e-6);
    ASSERT_EQ(s.Do("click", {{"path", "btnResume"}})["ok"], true);
    s.Wait(3.1);
    EXPECT_EQ(s.State()["windows"], Json::array({"winLevelUp"}));
}

// The system warns that memory runs low in the middle of a hunt: the game drops what it can make
// again (the painted pictures, the generated sounds no voice plays) and plays on, a bite's sound
// made again as it is heard.
TEST(Gameplay, ALowMemoryWarningInAHuntDropsWhatCanBeMadeAgainAndPlayGoesOn) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterHunt();
    s.Do("logs");
    ASSERT_EQ(s.Do("low_memory")["ok"], true);
    std::vector<std::string> lines;
    const Json logged = s.Do("logs");
    for (const Json& line : logged["logs"]) {
        lines.push_back(line["text"]);
    }
    // The sounds made so far but for the ambience that plays; the pictures the screens showed.
    ASSERT_EQ(lines.size(), 3u) << Json(lines).dump();
    EXPECT_EQ(lines[0], "Memory runs low: dropping what can be made again");
    EXPECT_TRUE(lines[1].starts_with("Audio: dropped ") &&
                lines[1].ends_with(" generated sounds, made again when played"))
        << lines[1];
    EXPECT_TRUE(lines[2].starts_with("Renderer: dropped ") &&
                lines[2].ends_with(" pictures that are painted again when shown"))
        << lines[2];
    s.Do("sounds");
    ASSERT_EQ(s.Do("click", {{"path", "MObileCanvas/btnAttack"}})["ok"], true);
    s.Step(2);
    const Json sounds = s.Do("sounds")["sounds"];
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "attack/player_lion");  // the lion's bite, made again
    const Json state = s.State();
    for (const Json& target : state["mission"]["targets"]) {
        ASSERT_EQ(s.Do("kill", {{"kind", target["type"]}})["ok"], true);
    }
    s.Wait(3.1);
    EXPECT_EQ(s.State()["windows"], Json::array({"winLevelUp"}));
}

// One session covers both adverts: the first is watched in the success window, the second in the
// failure window of the mission that follows.
TEST(Gameplay, TheAdvertButtonsDoubleTheRewardsAndSkipTheMission) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterMenu();
    s.Do("load_scene", {{"index", 2}});
    s.Step(2);
    s.WinMission();
    ASSERT_EQ(s.Do("click", {{"path", "winLevelUp/btnDouble"}})["ok"], true);
    s.Wait(3.0);  // the simulated advert runs to its end
    Json state = s.State();
    // The rewards are paid a second time: 300 + 100 coins, 51 + 1 diamonds and 100 + 100 XP.
    EXPECT_EQ(state["coins"], 400);
    EXPECT_EQ(state["diamonds"], 52);
    EXPECT_EQ(state["profile"]["currentXP"], 200);

    // Dead behind the success window: the failure window's skip wins the mission now
    // played (the navigator's second) and plays the third.
    s.Do("hurt_player", {{"amount", 500}});
    // The damage of 500 is far above the 100 health the player starts with, so one hit is enough.
    s.Step(2);
    ASSERT_EQ(s.Do("click", {{"path", "winLevelFailed/btnSkip"}})["ok"], true);
    s.Wait(3.0);
    state = s.State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["windows"], Json::array());
    // The time scale must be back at 1, or the skipped-to mission would start slowed down by the
    // failure window.
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["navigator"]["mission"], 2);
    EXPECT_EQ(state["campaign"][0]["missionGroups"][0]["missions"][1]["Completed"], true);
    EXPECT_EQ(state["mission"]["targets"].size(), 3u);
}

TEST(Gameplay, TheTouchControlsSteerAndBite) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterHunt();
    const Json start = s.State()["player"]["position"];
    // Press the stick's centre and push it up to its top edge.
    const Json rect = s.Do("ui", {{"path", "MObileCanvas/stick"}})["widgets"][0]["rect"];
    const double x = double(rect[0]) + double(rect[2]) / 2;
    const double y = double(rect[1]) + double(rect[3]) / 2;
    const double top = double(rect[1]) + double(rect[3]) - 1;
    s.Do("pointer", {{"x", x}, {"y", y}, {"down", true}});
    s.Step(1);
    s.Do("pointer", {{"x", x}, {"y", top}, {"down", true}});
    s.Step(30);
    Json player = s.State()["player"];
    EXPECT_EQ(player["state"], "Run");
    EXPECT_GT(double(player["position"][2]) - double(start[2]), 2.0);  // forward is +z
    s.Do("pointer", {{"x", x}, {"y", top}, {"down", false}});
    s.Step(10);
    EXPECT_EQ(s.State()["player"]["state"], "Idle");

    s.Do("sounds");
    ASSERT_EQ(s.Do("click", {{"path", "MObileCanvas/btnAttack"}})["ok"], true);
    s.Step(2);
    EXPECT_EQ(s.State()["player"]["state"], "Attack");
    const Json sounds = s.Do("sounds")["sounds"];
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["source"], "AttackSound");
}

TEST(Gameplay, TheAnimalsModelsReportTheirGaitsAndActions) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterHunt();
    Json state = s.State();
    EXPECT_EQ(state["player"]["animation"]["name"], "idle");
    ASSERT_FALSE(state["creatures"].empty());
    for (const Json& creature : state["creatures"]) {
        EXPECT_TRUE(creature["animation"]["name"].is_string());
    }
    // Running, the lion bounds, and the phase goes round with its strides.
    s.Do("key", {{"key", "w"}, {"down", true}});
    s.Do("key", {{"key", "left shift"}, {"down", true}});
    s.Wait(1.0);
    const Json running = s.State()["player"]["animation"];
    EXPECT_EQ(running["name"], "bound");
    s.Step(3);
    const Json later = s.State()["player"]["animation"];
    EXPECT_GE(double(later["phase"]), 0.0);
    EXPECT_LT(double(later["phase"]), 1.0);
    EXPECT_NE(later["phase"], running["phase"]);
    s.Do("key", {{"key", "w"}, {"down", false}});
    s.Do("key", {{"key", "left shift"}, {"down", false}});
    s.Wait(0.5);
    ASSERT_EQ(s.Do("click", {{"path", "MObileCanvas/btnAttack"}})["ok"], true);
    s.Step(2);
    EXPECT_EQ(s.State()["player"]["animation"]["name"], "attack");
    // A creature killed falls.
    const Json target = s.State()["creatures"][0];
    ASSERT_EQ(s.Do("kill", {{"id", target["id"]}})["ok"], true);
    s.Step(2);
    state = s.State();
    for (const Json& creature : state["creatures"]) {
        if (creature["id"] == target["id"]) {
            EXPECT_EQ(creature["animation"]["name"], "death");
        }
    }
}

// Runs the player's animal at the nearest living creature, re-aiming twice a second from the
// way it moved, until something bites it.
void RunAtTheNearestCreature(Session& s) {
    // Both keys stay down for the whole chase, so the animal also runs on while it turns.
    s.Do("key", {{"key", "w"}, {"down", true}});
    s.Do("key", {{"key", "left shift"}, {"down", true}});
    Json state = s.State();
    Json previous = state["player"]["position"];
    // At half a second each, 120 rounds make at least a minute of game time, and the turns add to
    // it.
    for (int i = 0; i < 120; ++i) {
        s.Wait(0.5);
        state = s.State();
        const Json& player = state["player"];
        if (player["health"] < player["startingHealth"]) {
            break;
        }
        const double x = player["position"][0];
        const double z = player["position"][2];
        // The pointer refers into state, so it holds only until the next round reads a new state.
        const Json* nearest = nullptr;
        double distance = 1e9;
        for (const Json& creature : state["creatures"]) {
            const double d = std::hypot(double(creature["position"][0]) - x,
                                        double(creature["position"][2]) - z);
            if (creature["alive"] == true && d < distance) {
                distance = d;
                nearest = &creature;
            }
        }
        ASSERT_NE(nearest, nullptr);
        // The angles are measured from +z towards +x: moving along +z is 0 and along +x is 90
        // degrees. The heading comes from the last two positions, so it shows where the animal
        // went, not where it faces.
        const double heading = std::atan2(x - double(previous[0]), z - double(previous[2]));
        const double bearing = std::atan2(double((*nearest)["position"][0]) - x,
                                          double((*nearest)["position"][2]) - z);
        previous = player["position"];
        const double pi = std::numbers::pi;
        // std::remainder brings the difference into the half turn on either side. With a bearing
        // of 170 and a heading of -170 the plain difference is 340 degrees, and this makes it -20,
        // a short turn to the left.
        const double turn =
            std::remainder(bearing - heading, 2 * pi) * 180.0 / pi;  // degrees, right positive
        // Errors of up to 8 degrees are left alone. For a larger one the key is held as long as
        // the turn takes: 30 degrees gives 0.2 seconds.
        if (std::abs(turn) > 8.0) {
            const char* key = turn > 0 ? "d" : "a";
            s.Do("key", {{"key", key}, {"down", true}});
            s.Wait(std::abs(turn) / 150.0);  // the lion turns 150 degrees a second
            s.Do("key", {{"key", key}, {"down", false}});
        }
    }
    s.Do("key", {{"key", "w"}, {"down", false}});
    s.Do("key", {{"key", "left shift"}, {"down", false}});
}

// Wins three missions to get to the hyenas, lets them kill the player, and checks the failure
// window, the unpaid loss and the way home.
TEST(Gameplay, TheHuntedCreaturesKillThePlayer) {
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterMenu();
    s.Do("load_scene", {{"index", 2}});
    s.Step(2);
    // Three wins lead to the fourth mission of the first group: two hyenas.
    for (int mission = 0; mission < 3; ++mission) {
        s.WinMission();
        ASSERT_EQ(s.Do("click", {{"path", "winLevelUp/btnRetart"}})["ok"], true);
        s.Step(2);
    }
    // Makes sure the three wins led where the test needs to be, before the long hunt starts.
    ASSERT_EQ(s.State()["mission"]["targets"][0]["type"], "Hyena");
    ASSERT_EQ(s.Do("click", {{"path", "btnCloseBriefing"}})["ok"], true);
    s.Step(2);
    // Taken after the three wins have paid, so the two later comparisons cover the lost mission
    // alone.
    const int coins = s.State()["coins"];

    RunAtTheNearestCreature(s);
    Json state = s.State();
    // The chase stops at the first bite and lets go of the keys. From here the player stands
    // still, and the creatures get up to 90 seconds to finish it.
    for (int second = 0; second < 90 && state["player"]["health"] != 0; ++second) {
        s.Wait(1.0);
        state = s.State();
    }
    EXPECT_EQ(state["player"]["health"], 0);
    EXPECT_EQ(state["player"]["state"], "Death");
    EXPECT_EQ(state["windows"], Json::array({"winLevelFailed"}));
    EXPECT_EQ(state["mission"]["id"], 1);
    // The failure window slows the game almost to a stop. The value is compared as a float,
    // because 0.001 has no exact binary form.
    EXPECT_FLOAT_EQ(state["timeScale"].get<float>(), 0.001f);
    EXPECT_EQ(state["coins"], coins);  // a lost story mission pays nothing
    EXPECT_EQ(s.Do("ui", {{"path", "winTopGamePlay/txtHealth"}})["widgets"][1]["text"], "0/100");

    ASSERT_EQ(s.Do("click", {{"path", "winLevelFailed/btnHome"}})["ok"], true);
    s.Step(2);
    state = s.State();
    EXPECT_EQ(state["scene"], "MainMenu");
    // Leaving for the menu must restore the time scale, which would otherwise slow the menu as
    // well.
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["coins"], coins);
}

// The world each mission is played in: the first story mission at dawn and standing still,
// "Savanna Nights" under the moon turning towards the dawn; none outside a mission.
TEST(Gameplay, MissionsArePlayedAtTheirHourAndTheSurvivalNightTurns) {
    {
        testing_support::TempDir dir;
        Session s(dir.path());
        s.EnterMenu();
        EXPECT_TRUE(s.State()["world"].is_null());
        s.Do("load_scene", {{"index", 2}});
        s.Step(2);
        const Json world = s.State()["world"];
        EXPECT_EQ(world["weather"], "clear");
        EXPECT_GT(world["sunElevation"].get<double>(), 0.0);
        EXPECT_LT(world["sunElevation"].get<double>(), 10.0);
        const double dawn = world["timeOfDay"].get<double>();
        s.Wait(5.0);
        EXPECT_EQ(s.State()["world"]["timeOfDay"].get<double>(), dawn) << "a story's hour stays";
    }
    // From the menu, as a player: the map screen's survival group of the first map.
    testing_support::TempDir dir;
    Session s(dir.path());
    s.EnterMenu();
    s.Step(2);
    for (const char* button :
         {"btnAccept", "MainMenu/btnPlay", "btnMaps", "MissionGroupButton2", "btnStart"}) {
        const Json clicked = s.Do("click", {{"path", button}});
        ASSERT_EQ(clicked["ok"], true) << button << " " << clicked.dump();
        s.Step(1);
    }
    for (int frame = 0; frame < 240 && s.State()["scene"] != "Gameplay"; ++frame) {
        s.Step(1);
    }
    ASSERT_EQ(s.State()["navigator"]["group"], 2);
    const Json world = s.State()["world"];
    EXPECT_LT(world["sunElevation"].get<double>(), -20.0) << world.dump();
    const double start = world["timeOfDay"].get<double>();
    s.Wait(12.0);
    const double later = s.State()["world"]["timeOfDay"].get<double>();
    // Half an hour a minute of play, wrapping past midnight.
    EXPECT_NEAR(std::fmod(later - start + 24.0, 24.0), 0.1, 0.01) << start << " -> " << later;
}

}  // namespace
}  // namespace e2e
