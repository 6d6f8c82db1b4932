// The settings window on the real binary, through the control protocol: a key rebound by
// pressing it changes what that key does in a hunt and is there after a restart, with the
// language chosen; the window opened from the pause window goes back to it; a damaged
// settings.json is set aside and the game starts on the defaults.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Game {
public:
    Game(const fs::path& dir, const std::string& run)
        : process(KestrovaProcess::ControlArgs(dir), dir / (run + ".err")) {}

    Json Do(Json command) {
        Json reply = process.Request(command.dump());
        EXPECT_EQ(reply["ok"], true) << command << " -> " << reply << "\n" << process.ErrorOutput();
        return reply;
    }
    void Step(int frames) { Do({{"op", "step"}, {"frames", frames}}); }
    Json State() { return Do({{"op", "state"}}); }
    void Click(const std::string& path) {
        Do({{"op", "click"}, {"path", path}});
        Step(1);
    }
    std::string Text(const std::string& path) {
        const Json reply = Do({{"op", "ui"}, {"path", path}});
        for (const Json& widget : reply["widgets"]) {
            if (widget["type"] == "Text") {
                return widget["text"];
            }
        }
        ADD_FAILURE() << "no text at " << path;
        return "";
    }
    bool Shows(const std::string& path) {
        const Json reply = process.Request(Json{{"op", "ui"}, {"path", path}}.dump());
        return reply["ok"] == true && reply["active"] == true;
    }
    // A key pressed and let go, as a player taps it.
    void Tap(const std::string& key) {
        Do({{"op", "key"}, {"key", key}, {"down", true}});
        Step(2);
        Do({{"op", "key"}, {"key", key}, {"down", false}});
        Step(1);
    }
    void EnterMenu() {
        Step(kFramesToMenu);
        ASSERT_EQ(State()["scene"], "MainMenu");
        if (Shows("btnAccept")) {
            Click("btnAccept");
        }
    }
    void OpenSettingsFromTheMenu() {
        Click("MainMenu/btnPlay");
        Click("CharacterSelection/btnSettings");
        ASSERT_TRUE(Shows("winSettings"));
    }
    void EnterHunt() {
        Do({{"op", "load_scene"}, {"index", 2}});
        Step(2);
        Click("btnCloseBriefing");
        Step(2);
    }
    // How far the player's animal goes while the key is held for a second.
    double MovedWhileHeld(const std::string& key) {
        const Json before = State()["player"]["position"];
        Do({{"op", "key"}, {"key", key}, {"down", true}});
        Do({{"op", "wait"}, {"seconds", 1.0}});
        Do({{"op", "key"}, {"key", key}, {"down", false}});
        Step(1);
        const Json after = State()["player"]["position"];
        const double dx = after[0].get<double>() - before[0].get<double>();
        const double dz = after[2].get<double>() - before[2].get<double>();
        return std::sqrt(dx * dx + dz * dz);
    }
    void Quit() {
        EXPECT_EQ(process.Request(R"({"op":"quit"})")["saved"], true);
        EXPECT_EQ(process.WaitExit(), 0) << process.ErrorOutput();
    }

    KestrovaProcess process;
};

std::vector<fs::path> Copies(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Settings, ARebindingChangesWhatTheKeyDoesInAHuntAndSurvivesARestart) {
    testing_support::TempDir dir;
    {
        Game game(dir.path(), "first");
        game.EnterMenu();
        game.OpenSettingsFromTheMenu();
        game.Click("btnTabControls");
        ASSERT_EQ(game.Text("Binding0/txtAction"), "Forward");
        EXPECT_EQ(game.Text("Binding0/btnKey0/txtKey0"), "W");

        // Forward's first key becomes I, pressed as the player would.
        game.Click("Binding0/btnKey0");
        EXPECT_EQ(game.Text("Binding0/btnKey0/txtKey0"), "Press a key...");
        game.Tap("i");
        EXPECT_EQ(game.Text("Binding0/btnKey0/txtKey0"), "I");
        // Space is the bite's: refused, and nothing changes.
        game.Click("Binding0/btnKey1");
        game.Tap("space");
        EXPECT_EQ(game.Text("txtBindingNotice"), "Space is already bound to Bite");
        EXPECT_EQ(game.Text("Binding0/btnKey1/txtKey1"), "Up");
        // Escape gives up waiting and does not close the window.
        game.Click("Binding1/btnKey0");
        game.Tap("escape");
        EXPECT_TRUE(game.Shows("winSettings"));
        EXPECT_EQ(game.Text("Binding1/btnKey0/txtKey0"), "S");

        game.Click("btnTabGeneral");
        game.Click("btnNextLanguage");
        EXPECT_EQ(game.Text("txtLanguage"), "Pseudo");
        const Json stored = game.State()["settings"];
        EXPECT_EQ(stored["bindings"]["forward"]["keys"], Json::array({"i", "up"}));
        EXPECT_EQ(stored["language"], "pseudo");
        game.Quit();
    }

    Game game(dir.path(), "second");
    game.EnterMenu();
    const Json settings = game.State()["settings"];
    EXPECT_EQ(settings["bindings"]["forward"]["keys"], Json::array({"i", "up"}));
    EXPECT_EQ(game.Text("MainMenu/btnPlay/Text").front(), '[') << "the pseudo-language's text";
    game.EnterHunt();
    EXPECT_LT(game.MovedWhileHeld("w"), 0.05) << "W no longer moves the animal";
    EXPECT_GT(game.MovedWhileHeld("i"), 1.0) << "I moves it forward";
    game.Quit();
}

TEST(Settings, OpenedFromThePauseWindowItsBackReturnsThere) {
    testing_support::TempDir dir;
    Game game(dir.path(), "run");
    game.EnterMenu();
    game.EnterHunt();
    game.Tap("escape");
    ASSERT_EQ(game.State()["windows"], Json::array({"winPause"}));

    game.Click("winPause/btnSettings");
    EXPECT_TRUE(game.Shows("winSettings"));
    game.Click("btnNextSensitivity");
    EXPECT_EQ(game.State()["settings"]["camera"]["sensitivity"], 1.25);
    // The back key is the settings window's BACK here, not the pause window's resume.
    game.Tap("escape");
    EXPECT_FALSE(game.Shows("winSettings"));
    Json state = game.State();
    EXPECT_EQ(state["windows"], Json::array({"winPause"}));
    EXPECT_NEAR(state["timeScale"].get<double>(), 0.001, 1e-6) << "still paused";

    game.Click("winPause/btnSettings");
    game.Click("winSettings/Panel/btnBack");
    EXPECT_FALSE(game.Shows("winSettings"));
    EXPECT_EQ(game.State()["windows"], Json::array({"winPause"}));
    game.Tap("escape");
    state = game.State();
    EXPECT_EQ(state["windows"], Json::array());
    EXPECT_EQ(state["timeScale"], 1.0);
    game.Quit();
}

TEST(Settings, ADamagedFileIsSetAsideAndTheGameStartsOnTheDefaults) {
    testing_support::TempDir dir;
    const std::string damaged = "{\"window\": {\"mode\": \"fullscr";
    std::ofstream(dir.path() / "settings.json", std::ios::binary) << damaged;

    Game game(dir.path(), "run");
    game.EnterMenu();
    const Json settings = game.State()["settings"];
    EXPECT_EQ(settings["window"]["mode"], "windowed");
    EXPECT_EQ(settings["bindings"]["forward"]["keys"], Json::array({"w", "up"}));
    const auto kept = Copies(dir.path(), "settings.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(FileText(kept[0]), damaged);
    EXPECT_FALSE(fs::exists(dir.path() / "settings.json")) << "nothing written over it unasked";

    game.OpenSettingsFromTheMenu();
    game.Click("btnVsync");
    game.Quit();
    EXPECT_NE(FileText(dir.path() / "settings.json").find("\"vsync\": false"), std::string::npos);
    EXPECT_EQ(Copies(dir.path(), "settings.json.corrupt-").size(), 1u);
}

// A language the settings chose whose texts are gone (a player's own strings file taken away)
// is no reason not to play: the game says so and plays in English, keeping the choice.
TEST(Settings, ALanguageWithoutTextsPlaysInEnglish) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "settings.json") << R"({"language": "xx"})";
    Game game(dir.path(), "run");
    game.EnterMenu();
    EXPECT_EQ(game.State()["settings"]["language"], "xx");
    EXPECT_EQ(game.Text("MainMenu/btnPlay/Text"), "PLAY");
    game.Quit();
    EXPECT_NE(FileText(dir.path() / "run.err")
                  .find("the settings choose the language \"xx\", which has no texts; the game "
                        "plays in English"),
              std::string::npos);
}

}  // namespace
}  // namespace e2e
