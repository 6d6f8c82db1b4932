// What a hunt shows and sounds like, from outside through the control protocol: a bite's
// number over the bitten creature and its sounds, a predator's attack framed by the camera,
// the level-up notice, the camera turned by a pointer drag, stamina running out into a trot,
// and the first hunt's hints in turn and only once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

class Hunt {
public:
    explicit Hunt(const std::filesystem::path& dir)
        : game(KestrovaProcess::ControlArgs(dir), dir / "stderr") {}

    Json Do(std::string_view op, Json arguments = Json::object()) {
        arguments["op"] = op;
        return game.Request(arguments.dump());
    }
    Json State() { return Do("state"); }
    void Step(int frames) { Do("step", {{"frames", frames}}); }
    void Wait(double seconds) { Do("wait", {{"seconds", seconds}}); }
    void Key(const char* key, bool down) { Do("key", {{"key", key}, {"down", down}}); }

    // From the start to the briefing of the menu's active mission.
    void EnterBriefing() {
        for (int frame = 0; frame < 600 && State()["scene"] != "MainMenu"; ++frame) {
            Step(1);
        }
        ASSERT_EQ(State()["scene"], "MainMenu");
        Do("load_scene", {{"index", 2}});
        Step(2);
    }
    void CloseBriefing() {
        ASSERT_EQ(Do("click", {{"path", "btnCloseBriefing"}})["ok"], true);
        Step(2);
    }
    // Every target killed by kind, the success window open; then the same mission again.
    void WinAndRestart() {
        CloseBriefing();
        const Json state = State();
        for (const Json& target : state["mission"]["targets"]) {
            ASSERT_EQ(Do("kill", {{"kind", target["type"]}})["ok"], true);
        }
        Wait(3.1);
        ASSERT_EQ(State()["windows"], Json::array({"winLevelUp"}));
        ASSERT_EQ(Do("click", {{"path", "winLevelUp/btnRetart"}})["ok"], true);
        Step(2);
    }
    // The clips heard since the last call.
    std::multiset<std::string> Heard() {
        std::multiset<std::string> clips;
        const Json reply = Do("sounds");
        for (const Json& sound : reply["sounds"]) {
            clips.insert(std::string(sound["clip"]));
        }
        return clips;
    }
    // The widget's screen rectangle and alpha, when it is shown.
    std::optional<std::pair<Json, double>> Shown(const std::string& path) {
        const Json reply = Do("ui", {{"path", path}});
        if (reply["ok"] != true || reply["active"] != true) {
            return std::nullopt;
        }
        Json rect;
        double alpha = 1.0;
        for (const Json& widget : reply["widgets"]) {
            if (widget["type"] == "RectTransform") {
                rect = widget["rect"];
            }
            if (widget.contains("alpha")) {
                alpha = widget["alpha"];
            }
        }
        return std::pair{rect, alpha};
    }

    KestrovaProcess game;
};

double FlatDistance(const Json& a, const Json& b) {
    return std::hypot(double(a[0]) - double(b[0]), double(a[2]) - double(b[2]));
}

double Bearing(const Json& from, const Json& to) {
    return std::atan2(double(to[0]) - double(from[0]), double(to[2]) - double(from[2]));
}

// Turns the player's animal on the spot from `heading` (radians, as it last moved) by the
// turn that brings `to` ahead of it.
void TurnTo(Hunt& h, double heading, const Json& from, const Json& to) {
    const double turn = std::remainder(Bearing(from, to) - heading, 2 * std::numbers::pi) * 180.0 /
                        std::numbers::pi;
    if (std::abs(turn) > 8.0) {
        const char* key = turn > 0 ? "d" : "a";
        h.Key(key, true);
        h.Wait(std::abs(turn) / 150.0);  // the lion turns 150 degrees a second
        h.Key(key, false);
    }
}

const Json* Nearest(const Json& state) {
    const Json& player = state["player"];
    const Json* nearest = nullptr;
    for (const Json& creature : state["creatures"]) {
        if (creature["alive"] == true &&
            (nearest == nullptr || FlatDistance(creature["position"], player["position"]) <
                                       FlatDistance((*nearest)["position"], player["position"]))) {
            nearest = &creature;
        }
    }
    return nearest;
}

// Runs the player's animal at the nearest living creature, re-aiming as it goes, until one
// bites it; then turns it to face that creature.
void RunUntilBitten(Hunt& h) {
    h.Key("w", true);
    h.Key("left shift", true);
    Json state = h.State();
    Json previous = state["player"]["position"];
    for (int i = 0; i < 120; ++i) {
        h.Wait(0.5);
        state = h.State();
        const Json& player = state["player"];
        if (player["health"] < player["startingHealth"]) {
            break;
        }
        const Json* nearest = Nearest(state);
        ASSERT_NE(nearest, nullptr);
        const Json& at = player["position"];
        const double heading = Bearing(previous, at);
        previous = at;
        TurnTo(h, heading, at, (*nearest)["position"]);
    }
    h.Key("w", false);
    h.Key("left shift", false);
    h.Wait(0.35);  // the bite's stagger over, the animal can turn
    state = h.State();
    const Json* attacker = Nearest(state);
    ASSERT_NE(attacker, nullptr);
    TurnTo(h, Bearing(previous, state["player"]["position"]), state["player"]["position"],
           (*attacker)["position"]);
}

TEST(HuntFeedback, AFightIsSeenHeardAndFramedAndItsWinAnnouncesTheLevelGained) {
    testing_support::TempDir dir;
    Hunt h(dir.path());
    h.EnterBriefing();
    // Three wins lead to the fourth mission: two hyenas, whose win pays the second level.
    for (int mission = 0; mission < 3; ++mission) {
        h.WinAndRestart();
    }
    EXPECT_EQ(h.Do("ui", {{"path", "DailogCanvas/txtObjective"}})["widgets"][1]["text"],
              "Hunt 2 hyenas");
    h.CloseBriefing();
    h.Heard();
    RunUntilBitten(h);
    Json state = h.State();
    ASSERT_LT(state["player"]["health"], state["player"]["startingHealth"]);
    // The attacker and the player are both framed: the camera has pulled back.
    EXPECT_GT(double(state["camera"]["distance"]), 6.5);

    // Bites until a creature is hurt: its number shows over it, on the screen.
    std::map<int, int> healthBefore;
    for (const Json& creature : state["creatures"]) {
        healthBefore[int(creature["id"])] = int(creature["health"]);
    }
    const auto healthLost = [&h, &healthBefore] {
        int lost = 0;
        const Json now = h.State();
        for (const Json& creature : now["creatures"]) {
            const auto before = healthBefore.find(int(creature["id"]));
            if (before != healthBefore.end()) {
                lost = std::max(lost, before->second - int(creature["health"]));
            }
        }
        return lost;
    };
    h.Key("space", true);
    int lost = 0;
    for (int frame = 0; frame < 240 && lost == 0; ++frame) {
        h.Step(1);
        lost = healthLost();
    }
    h.Key("space", false);
    ASSERT_GT(lost, 0) << "no bite landed in four seconds";
    std::optional<std::pair<Json, double>> number;
    for (int label = 0; label < 8 && !number; ++label) {
        const std::string path = "CombatText/CombatNumber" + std::to_string(label) + "/txtValue";
        const Json reply = h.Do("ui", {{"path", path}});
        if (reply["ok"] == true && reply["widgets"][1]["text"] == std::to_string(lost)) {
            number = h.Shown(path);
        }
    }
    ASSERT_TRUE(number.has_value()) << "no number of " << lost << " shown";
    const Json& rect = number->first;
    EXPECT_GT(number->second, 0.0);
    EXPECT_GE(double(rect[0]), 0.0);
    EXPECT_LE(double(rect[0]) + double(rect[2]), 1280.0);
    EXPECT_GE(double(rect[1]), 0.0);
    EXPECT_LE(double(rect[1]) + double(rect[3]), 720.0);

    const std::multiset<std::string> heard = h.Heard();
    EXPECT_TRUE(heard.contains("attack/player_lion")) << "the lion's strike";
    EXPECT_TRUE(heard.contains("hurt/player_lion")) << "the lion bitten";
    EXPECT_TRUE(heard.contains("hurt/Hyena") || heard.contains("death/Hyena"));
    EXPECT_TRUE(heard.contains("step/grass") || heard.contains("step/sand") ||
                heard.contains("step/rock") || heard.contains("step/water"));

    // The rest of the fight by the protocol: the win pays the second level, announced by a
    // notice of its own over the success window, and the HUD follows.
    state = h.State();
    for (const Json& creature : state["creatures"]) {
        if (creature["alive"] == true && creature["target"] == true) {
            h.Do("kill", {{"id", creature["id"]}});
        }
    }
    h.Step(2);
    EXPECT_TRUE(h.Shown("KillNotice").has_value()) << "the +1 of a kill";
    h.Wait(3.1);
    EXPECT_EQ(h.State()["windows"], Json::array({"winLevelUp"}));
    EXPECT_TRUE(h.Shown("LevelUpNotice").has_value());
    EXPECT_EQ(h.Do("ui", {{"path", "txtLevelUpNotice"}})["widgets"][1]["text"],
              "You are now level 2");
    EXPECT_EQ(h.Do("ui", {{"path", "winTopGamePlay/txtPlayerLevel"}})["widgets"][1]["text"],
              "LEVEL 2");
    const std::multiset<std::string> won = h.Heard();
    EXPECT_TRUE(won.contains("stinger/win"));
    EXPECT_TRUE(won.contains("ui/level_up"));
}

TEST(HuntFeedback, ADragOffTheWidgetsTurnsTheCameraAndOneOnTheStickDoesNot) {
    testing_support::TempDir dir;
    Hunt h(dir.path());
    h.EnterBriefing();
    h.CloseBriefing();
    const auto yaw = [&h] { return double(h.State()["camera"]["yaw"]); };
    const auto turned = [](double from, double to) {
        return std::abs(std::remainder(to - from, 360.0));
    };
    for (const char* button : {"left", "right"}) {
        SCOPED_TRACE(button);
        const double before = yaw();
        h.Do("pointer", {{"x", 700}, {"y", 400}, {"down", true}, {"button", button}});
        h.Step(1);
        h.Do("pointer", {{"x", 800}, {"y", 400}, {"down", true}, {"button", button}});
        h.Step(1);
        h.Do("pointer", {{"x", 800}, {"y", 400}, {"down", false}, {"button", button}});
        h.Step(1);
        EXPECT_NEAR(turned(before, yaw()), 20.0, 2.0);  // 100 pixels at 0.2 degrees a pixel
    }
    h.Wait(1.0);  // the left button's bite over
    // Pushed straight up, the stick moves the animal and leaves the camera where it was.
    const Json stick = h.Do("ui", {{"path", "MObileCanvas/stick"}})["widgets"][0]["rect"];
    const double x = double(stick[0]) + double(stick[2]) / 2;
    const double y = double(stick[1]) + double(stick[3]) / 2;
    const double before = yaw();
    h.Do("pointer", {{"x", x}, {"y", y}, {"down", true}});
    h.Step(1);
    h.Do("pointer", {{"x", x}, {"y", y + double(stick[3]) / 2 - 1}, {"down", true}});
    h.Step(10);
    EXPECT_EQ(h.State()["player"]["state"], "Run");
    EXPECT_LT(turned(before, yaw()), 1.0);
    h.Do("pointer", {{"x", x}, {"y", y}, {"down", false}});
    // A button the protocol does not know is refused.
    EXPECT_EQ(h.Do("pointer", {{"x", 1}, {"y", 1}, {"down", true}, {"button", "middle"}})["ok"],
              false);
}

TEST(HuntFeedback, RunningForTheStaminaTimeMakesTheAnimalTrotAndRestGivesItBack) {
    const Json animals =
        Json::parse(std::ifstream(std::filesystem::path(KESTROVA_CONTENT_SOURCE) / "animals.json"));
    const double staminaSeconds = animals["animals"][0]["staminaSeconds"];
    testing_support::TempDir dir;
    Hunt h(dir.path());
    h.EnterBriefing();
    h.CloseBriefing();
    EXPECT_EQ(h.State()["player"]["stamina"], 1.0);
    h.Key("w", true);
    h.Key("left shift", true);
    h.Wait(staminaSeconds / 2);
    Json player = h.State()["player"];
    EXPECT_EQ(player["animation"]["name"], "bound");
    EXPECT_NEAR(double(player["stamina"]), 0.5, 0.05);
    h.Wait(staminaSeconds / 2 + 0.5);
    player = h.State()["player"];
    EXPECT_EQ(player["animation"]["name"], "trot");
    EXPECT_LT(double(player["stamina"]), 0.2);
    h.Key("w", false);
    h.Key("left shift", false);
    h.Wait(2.0);
    EXPECT_GT(double(h.State()["player"]["stamina"]), double(player["stamina"]) + 0.2);
    EXPECT_TRUE(h.Shown("HuntNotices/staminaSlider").has_value()) << "the stamina bar";
}

TEST(HuntFeedback, TheFirstHuntsHintsComeInTurnAndADoneOneNeverComesBack) {
    testing_support::TempDir dir;
    const auto hint = [](Hunt& h) -> std::string {
        if (!h.Shown("HuntNotices/HintPanel")) {
            return "";
        }
        return h.Do("ui", {{"path", "HuntNotices/HintPanel/txtHint"}})["widgets"][1]["text"];
    };
    {
        Hunt h(dir.path());
        h.EnterBriefing();
        EXPECT_EQ(hint(h), "") << "no hint over the briefing";
        h.CloseBriefing();
        EXPECT_NE(hint(h).find("W A S D"), std::string::npos) << hint(h);
        h.Wait(2.0);  // the game goes on under a hint
        EXPECT_NE(hint(h).find("W A S D"), std::string::npos) << "shown until done";
        h.Key("w", true);
        h.Wait(1.5);
        EXPECT_NE(hint(h).find("Shift"), std::string::npos) << hint(h);
        h.Key("left shift", true);
        h.Wait(1.5);
        h.Key("w", false);
        h.Key("left shift", false);
        EXPECT_NE(hint(h).find("radar"), std::string::npos) << hint(h);
        EXPECT_EQ(h.Do("quit")["ok"], true);
        h.game.WaitExit();
    }
    // The next start goes on with the hint not done yet.
    Hunt again(dir.path());
    again.EnterBriefing();
    again.CloseBriefing();
    EXPECT_NE(hint(again).find("radar"), std::string::npos) << hint(again);
}

TEST(HuntFeedback, PauseAndResumeAreHeard) {
    testing_support::TempDir dir;
    Hunt h(dir.path());
    h.EnterBriefing();
    h.CloseBriefing();
    h.Heard();
    ASSERT_EQ(h.Do("click", {{"path", "btnPause"}})["ok"], true);
    h.Step(2);
    EXPECT_TRUE(h.Heard().contains("ui/pause"));
    EXPECT_TRUE(h.Shown("winPause/txtControls").has_value()) << "the controls, listed";
    ASSERT_EQ(h.Do("click", {{"path", "winPause/btnResume"}})["ok"], true);
    h.Step(2);
    EXPECT_TRUE(h.Heard().contains("ui/resume"));
}

}  // namespace
}  // namespace e2e
