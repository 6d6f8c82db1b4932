// The front end on the real binary, through the control protocol: splash, main menu, privacy
// notice, exit dialog, the settings window's values surviving a restart, escape as the back
// button, and a player's way from the main menu through the animal selection and map screens
// to a mission.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Drives one run of the game and wraps the protocol's ops for the tests. Do expects every reply to
// be ok and carries on after a failure, while Ui and direct use of process accept a refusal, which
// some checks want to see. Quit ends the process, so it comes last.
class Game {
public:
    // The run's name keeps the error output apart, as in first.err and second.err, while the data
    // folder is shared. That sharing is how values stored by one run reach the next.
    explicit Game(const fs::path& dir, const std::string& run)
        : process(KestrovaProcess::ControlArgs(dir), dir / (run + ".err")) {}

    Json Do(const std::string& line) {
        Json reply = process.Request(line);
        EXPECT_EQ(reply["ok"], true) << line << " -> " << reply << "\n" << process.ErrorOutput();
        return reply;
    }
    Json Step(int frames) { return Do(R"({"op":"step","frames":)" + std::to_string(frames) + "}"); }
    Json State() { return Do(R"({"op":"state"})"); }
    // This goes around Do because the tests also ask for objects that must be gone, where ok is
    // false.
    Json Ui(const std::string& path) {
        return process.Request(R"({"op":"ui","path":")" + path + "\"}");
    }
    // The ui op's entry for the widget of that type on the object at path.
    Json Widget(const std::string& path, const std::string& type) {
        // The reply is a temporary and indexing it yields a reference into it, so the list is
        // copied into a local before the loop walks it.
        const Json widgets = Ui(path)["widgets"];
        for (const Json& widget : widgets) {
            if (widget["type"] == type) {
                return widget;
            }
        }
        // The failure is recorded without ending the test. The empty object makes the caller's
        // lookup read as null, so its own comparison fails as well.
        ADD_FAILURE() << "no " << type << " at " << path;
        return Json::object();
    }
    // The frame after the click lets the game act on it, so a query made next sees the result. A
    // click that is meant to be refused, or one that ends the game, has to be sent without this
    // helper.
    void Click(const std::string& path) {
        Do(R"({"op":"click","path":")" + path + "\"}");
        Step(1);
    }
    void SetSlider(const std::string& path, double value) {
        // std::to_string writes six decimals, so 0.3 is sent as 0.300000 and still parses to the
        // same value. A finer value would be rounded.
        Do(R"({"op":"set_slider","path":")" + path + R"(","value":)" + std::to_string(value) + "}");
    }
    // No frame runs here: the caller steps between press and release and so decides how long
    // escape is held.
    void Key(bool down) {
        Do(std::string(R"({"op":"key","key":"escape","down":)") + (down ? "true" : "false") + "}");
    }
    // The animal selection screen's settings window.
    void OpenSettings() {
        // Needs the main menu in front with the privacy notice already accepted, since the notice
        // blocks this button.
        Click("MainMenu/btnPlay");
        Click("CharacterSelection/btnSettings");
    }
    void Quit() {
        EXPECT_EQ(process.Request(R"({"op":"quit"})")["saved"], true);
        EXPECT_EQ(process.WaitExit(), 0) << process.ErrorOutput();
    }

    KestrovaProcess process;
};

// The first run goes through the splash, the notice and the exit dialog and ends by the dialog's
// own button. The second run on the same folder shows that the acceptance was stored.
TEST(FrontEnd, SplashMenuPrivacyAndTheExitDialog) {
    testing_support::TempDir dir;
    {
        Game game(dir.path(), "first");
        game.Step(4);
        Json state = game.State();
        EXPECT_EQ(state["scene"], "Splash");
        EXPECT_GT(game.Widget("Splash/loadingSlider", "Slider")["value"], 0.0) << "the bar moves";

        // The 4 frames already run are taken off, so the menu has to be up at exactly
        // kFramesToMenu frames from the start.
        game.Step(kFramesToMenu - 4);
        state = game.State();
        EXPECT_EQ(state["scene"], "MainMenu");
        EXPECT_EQ(state["screens"], 1);
        EXPECT_EQ(game.Widget("CoinTextBox/CoinText", "Text")["text"], "200");
        EXPECT_EQ(game.Ui("MainMenu/Privacypolicy")["active"], true);
        // A refusal is the expected answer, so this bypasses Click, whose Do would count it as a
        // failure.
        EXPECT_EQ(game.process.Request(R"({"op":"click","path":"MainMenu/btnPlay"})")["ok"], false)
            << "the notice covers the menu";
        game.Click("btnAccept");
        EXPECT_EQ(game.Ui("MainMenu/Privacypolicy")["active"], false);
        EXPECT_EQ(game.State()["prefs"]["Privacy_"], 1);

        // Escape held over several frames: one dialog.
        game.Key(true);
        game.Step(4);
        game.Key(false);
        game.Step(1);
        // The objects are counted by their exact path, because a look-up by name would not show
        // whether a second dialog had been opened in the four frames.
        int dialogs = 0;
        const Json objects = game.Do(R"({"op":"objects"})")["objects"];
        for (const Json& object : objects) {
            dialogs += object["path"] == "winExit(Clone)" ? 1 : 0;
        }
        EXPECT_EQ(dialogs, 1);
        game.Click("btnNo");
        EXPECT_EQ(game.Ui("winExit")["ok"], false) << "closed";

        // The key was released in between, so this is a new press and must open the dialog that
        // btnNo closed.
        game.Key(true);
        game.Step(1);
        game.Key(false);
        game.Step(1);
        EXPECT_EQ(game.Ui("winExit")["active"], true) << "the back key opens it again";
        // The quit writes the profile back: gone from the disk now, it is there again after.
        fs::remove(dir.path() / "saveload.json");
        // Sent through Do and not Click, because the frame that follows ends the process and its
        // reply cannot be held to ok.
        game.Do(R"({"op":"click","path":"btnYes"})");
        game.process.Request(R"({"op":"step","frames":1})");  // the frame that quits
        EXPECT_EQ(game.process.WaitExit(), 0) << game.process.ErrorOutput();
        EXPECT_TRUE(fs::exists(dir.path() / "saveload.json")) << "the quit saved";
    }

    Game again(dir.path(), "second");
    again.Step(kFramesToMenu);
    EXPECT_EQ(again.Ui("MainMenu/Privacypolicy")["active"], false) << "accepted for good";
    again.Quit();
}

// The first run changes both volumes and the quality and quits. The second checks that they act on
// the game itself, in the sounds it plays and the quality it reports, and that the settings window
// shows them.
TEST(FrontEnd, SettingsAreStoredAndAppliedAtTheNextStart) {
    testing_support::TempDir dir;
    {
        Game game(dir.path(), "first");
        game.Step(kFramesToMenu);
        game.Click("btnAccept");
        game.OpenSettings();
        EXPECT_EQ(game.State()["screens"], 2);
        game.SetSlider("MusicSlider", 0.3);
        game.SetSlider("ClikSoundSlider", 0.8);
        game.Click("btnNextQuality");  // 0 -> 1
        // This empties the log, so the lines read after the next two clicks come from those clicks
        // alone. The numbers expected there, 1 and 0, are the levels the clicks start from.
        game.Do(R"({"op":"logs"})");
        game.Click("btnPreviousQuality");  // 1 -> 0
        game.Click("btnPreviousQuality");  // 0 -> 2, wrapping
        Json texts = Json::array();
        const Json logs = game.Do(R"({"op":"logs"})")["logs"];
        for (const Json& line : logs) {
            texts.push_back(line["text"]);
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), " is click 1"), texts.end()) << texts;
        EXPECT_NE(std::find(texts.begin(), texts.end(), " is click 0"), texts.end()) << texts;
        const Json state = game.State();
        EXPECT_EQ(state["quality"], 2);
        EXPECT_EQ(state["prefs"]["BgVolume"], 0.3);
        EXPECT_EQ(state["prefs"]["BtnVolume"], 0.8);
        EXPECT_EQ(state["prefs"]["qualityseting"], 2);
        game.Quit();
    }

    Game game(dir.path(), "second");
    // The quality is read after a single frame, long before the menu, so a value applied only when
    // the settings window opens would fail here.
    game.Step(1);
    EXPECT_EQ(game.State()["quality"], 2) << "applied from the first frame";
    game.Step(kFramesToMenu);
    // This call also clears the list: after the click on btnPlay the next one must hold the click
    // sound alone, although the music loops.
    Json sounds = game.Do(R"({"op":"sounds"})")["sounds"];
    ASSERT_EQ(sounds.size(), 1u) << sounds;
    EXPECT_EQ(sounds[0]["clip"], "music/menu");
    EXPECT_NEAR(sounds[0]["volume"].get<double>(), 0.3, 1e-6);
    game.Click("MainMenu/btnPlay");
    sounds = game.Do(R"({"op":"sounds"})")["sounds"];
    ASSERT_EQ(sounds.size(), 1u) << sounds;
    EXPECT_EQ(sounds[0]["clip"], "click/play");
    EXPECT_NEAR(sounds[0]["volume"].get<double>(), 0.8, 1e-6);
    game.Click("CharacterSelection/btnSettings");
    EXPECT_NEAR(game.Widget("MusicSlider", "Slider")["value"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR(game.Widget("ClikSoundSlider", "Slider")["value"].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(game.Ui("selectedQuality2")["active"], true);
    EXPECT_EQ(game.Ui("selectedQuality0")["active"], false);
    game.Quit();
}

// Escape is each screen's back button, once a press: held on the selection screen it reaches
// the main menu and opens no exit dialog there; the map screen and the settings window go back
// to the selection.
TEST(FrontEnd, EscapeIsTheBackButtonOfTheScreenOnTop) {
    testing_support::TempDir dir;
    Game game(dir.path(), "run");
    game.Step(kFramesToMenu);
    game.Click("btnAccept");
    const auto escape = [&game](int frames) {
        game.Key(true);
        game.Step(frames);
        game.Key(false);
        game.Step(1);
    };
    const struct {
        const char* open;  // clicked on the selection screen
        int screens;       // the registry after the first escape
    } cases[] = {{"btnMaps", 3}, {"CharacterSelection/btnSettings", 3}, {nullptr, 1}};
    game.Click("MainMenu/btnPlay");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open ? c.open : "the selection");
        if (c.open) {
            game.Click(c.open);
        }
        escape(4);
        EXPECT_EQ(game.State()["screens"], c.screens);
        EXPECT_EQ(game.Ui("winExit")["ok"], false) << "no exit dialog";
    }
    EXPECT_EQ(game.Ui("MainMenu")["active"], true);
    escape(1);
    EXPECT_EQ(game.Ui("winExit")["active"], true) << "a new press on the main menu";
    game.Click("btnNo");
    game.Quit();
}

// From the main menu: a locked animal bought with coins, health upgraded twice, a skill
// unlocked, the map screen's map 1 and its groups, the mission started; every change is
// there after a restart.
TEST(FrontEnd, AnimalBoughtUpgradedAndAMissionStartedAreKept) {
    testing_support::TempDir dir;
    {
        Game game(dir.path(), "first");
        game.Step(kFramesToMenu);
        game.Click("btnAccept");
        game.Quit();
    }
    // A player who has saved up for the second animal.
    engine::storage::PreferenceStore::Open(dir.path())->SetInt("TotalCoins", 2000);
    {
        Game game(dir.path(), "second");
        game.Step(kFramesToMenu);
        game.Click("MainMenu/btnPlay");
        EXPECT_EQ(game.State()["screens"], 3);
        game.Click("btnRight");
        EXPECT_EQ(game.Widget("txtPlayerDescription", "Text")["text"].get<std::string>().empty(),
                  false);
        EXPECT_EQ(game.Ui("winCusomization/btnPlay")["active"], false)
            << "no play button for a locked animal";
        EXPECT_EQ(game.Widget("txtPriceCoins", "Text")["text"], "1500");
        game.Click("btnBuyWithCoins");
        Json state = game.State();
        EXPECT_EQ(state["coins"], 500);
        EXPECT_EQ(state["diamonds"], 50);
        EXPECT_EQ(state["prefs"]["CurrentPlayer"], 1);
        EXPECT_EQ(state["catalogue"][1]["unlock"], true);
        EXPECT_EQ(state["catalogue"][1]["selected"], true);

        game.Click("btnTab1");
        game.Click("PlayerHealthManager/btnPlus");
        game.Click("PlayerHealthManager/btnPlus");
        EXPECT_EQ(game.State()["coins"], 500 - 20 - 41);
        game.Click("btnTab2");
        game.Click("SkillButton0");
        game.Click("btnBuySkill");
        state = game.State();
        EXPECT_EQ(state["diamonds"], 40);
        EXPECT_EQ(state["profile"]["currHealthCount"], 3);
        EXPECT_EQ(state["profile"]["skills"][0]["unlock"], true);
        game.Click("btnTab0");

        game.Click("btnMaps");
        EXPECT_EQ(game.State()["screens"], 5);
        game.Click("btnMapNext");
        game.Click("MissionGroupButton1");
        state = game.State();
        EXPECT_EQ(state["navigator"]["map"], 1);
        EXPECT_EQ(state["navigator"]["group"], 1);
        EXPECT_EQ(game.Widget("btnStart", "Button")["interactable"], false)
            << "its first mission is still locked";
        game.Click("MissionGroupButton2");
        EXPECT_EQ(game.Widget("txtmodeObjective", "Text")["text"], " Survival Mode ");
        EXPECT_EQ(game.Widget("btnStart", "Button")["interactable"], false)
            << "nothing on a locked map starts, not even survival";
        // Survival play needs no unlocked mission on an unlocked map.
        game.Click("btnMapBack");
        game.Click("MissionGroupButton2");
        EXPECT_EQ(game.Widget("btnStart", "Button")["interactable"], true);
        game.Do(R"({"op":"logs"})");
        game.Click("btnStart");
        state = game.State();
        EXPECT_EQ(state["navigator"]["map"], 0);
        EXPECT_EQ(state["navigator"]["group"], 2);
        EXPECT_EQ(game.Ui("winLoading")["active"], true);
        EXPECT_EQ(game.Ui("MapManager")["ok"], false) << "the map screen closed";
        for (int frame = 0; frame < 120 && state["scene"] != "Gameplay"; ++frame) {
            game.Step(1);
            state = game.State();
        }
        EXPECT_EQ(state["scene"], "Gameplay");
        EXPECT_EQ(state["navigator"]["map"], 0) << "the choice travels into the mission";
        EXPECT_EQ(state["navigator"]["group"], 2);
        EXPECT_EQ(state["prefs"]["CurrentPlayer"], 1);
        game.Quit();
    }

    Game game(dir.path(), "third");
    game.Step(kFramesToMenu);
    const Json state = game.State();
    EXPECT_EQ(state["coins"], 439);
    EXPECT_EQ(state["diamonds"], 40);
    EXPECT_EQ(state["prefs"]["CurrentPlayer"], 1);
    EXPECT_EQ(state["profile"]["currHealthCount"], 3);
    EXPECT_EQ(state["profile"]["skills"][0]["unlock"], true);
    game.Click("MainMenu/btnPlay");
    const Json selection = game.State();
    EXPECT_EQ(selection["catalogue"][1]["unlock"], true) << "read back from the catalogue file";
    EXPECT_EQ(game.Widget("CharacterSelection/winCusomization/txtPlayerName", "Text")["text"],
              "Cheetah");
    EXPECT_EQ(game.Ui("CharacterSelection/winCusomization/btnPlay")["active"], true);
    game.Quit();
}

}  // namespace
}  // namespace e2e
