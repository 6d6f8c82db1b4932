// The ads op in a real process: the networks' behaviour by layer (content
// defaults, KESTROVA_ADS, the op), its refusals, and the top panel's gold
// button paying for an advert watched to its end, and nothing for one left early.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace {

using e2e::Json;
using e2e::KestrovaProcess;

// Three layers are stacked: the content defaults, then the environment, then the op. Each one
// replaces the fields it names and leaves the others as they were.
TEST(AdvertOps, TheOpChangesWhatItNamesOverTheEnvironmentAndTheDefaults) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr",
                         {"KESTROVA_ADS=second:fill=false,delay=0.5"});
    game.Request(R"({"op":"step","frames":1})");
    // The variable names only the second network's fill and delay, so its result and the whole
    // first network still show the content defaults.
    EXPECT_EQ(game.Request(R"({"op":"ads"})"), Json::parse(R"({"ok": true, "networks": {
        "first": {"fill": true, "delay": 2.0, "result": "finished"},
        "second": {"fill": false, "delay": 0.5, "result": "finished"}}, "showing": null})"));
    // The delay of 0.5 comes from the environment and must survive, since this request does not
    // name it. The reply already shows the settings after the change.
    EXPECT_EQ(game.Request(R"({"op":"ads","network":"second","fill":true,"result":"skipped"})"),
              Json::parse(R"({"ok": true, "networks": {
        "first": {"fill": true, "delay": 2.0, "result": "finished"},
        "second": {"fill": true, "delay": 0.5, "result": "skipped"}}, "showing": null})"));
    EXPECT_EQ(game.Request(R"({"op":"ads","delay":0})")["networks"]["first"]["delay"], 0.0)
        << "without a network the change is for both";

    // A request line and the exact error text its refusal must carry.
    struct Case {
        const char* line;
        const char* error;
    };
    // The last case joins a valid fill with a bad result, to show that a request is checked as a
    // whole before any of it is applied.
    for (const Case& c : {
             Case{R"({"op":"ads","network":"third","fill":true})",
                  "ads: network must be \"first\" or \"second\", not \"third\""},
             Case{R"({"op":"ads","network":2})", "ads: network must be a text"},
             Case{R"({"op":"ads","fill":"yes"})", "ads: fill must be true or false"},
             Case{R"({"op":"ads","delay":-1})", "ads: delay must be a number from 0 to 3600"},
             Case{R"({"op":"ads","fill":false,"result":"won"})",
                  "ads: result must be \"finished\", \"skipped\" or \"failed\", not \"won\""},
         }) {
        EXPECT_EQ(game.Request(c.line), Json({{"ok", false}, {"error", c.error}})) << c.line;
    }
    // Without a network, the refused fill=false was meant for both, so first would read false here
    // if fields were applied one by one.
    EXPECT_EQ(game.Request(R"({"op":"ads"})")["networks"]["first"]["fill"], true)
        << "a refused change changes nothing";
}

TEST(AdvertOps, AFaultyEnvironmentIsAWarningAndTheContentSettingsHold) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr",
                         {"KESTROVA_ADS=second:fill=perhaps"});
    game.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(game.Request(R"({"op":"ads"})")["networks"]["second"]["fill"], true);
    bool warned = false;
    const Json logs = game.Request(R"({"op":"logs"})");
    // The warning may stand anywhere among the start-up lines, so the whole log is searched.
    // Comparing whole objects makes the level count as well as the text.
    for (const Json& line : logs["logs"]) {
        warned = warned || line == Json({{"level", "warning"},
                                         {"text",
                                          "KESTROVA_ADS: \"second:fill=perhaps\": fill must be "
                                          "true or false, not \"perhaps\"; the advert networks "
                                          "keep their content settings"}});
    }
    EXPECT_TRUE(warned);
}

TEST(AdvertOps, TheTopPanelsGoldButtonWithTheSecondNetworkFinishingPays200CoinsStored) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    auto ok = [&](const std::string& line) {
        const Json reply = game.Request(line);
        EXPECT_EQ(reply["ok"], true) << line << " -> " << reply;
        return reply;
    };
    ok(R"({"op":"ads","network":"second","fill":true,"result":"finished","delay":0.5})");
    ok(R"({"op":"ads","network":"first","fill":false})");
    ok(R"({"op":"step","frames":)" + std::to_string(e2e::kFramesToMenu) + "}");
    ok(R"({"op":"click","path":"btnAccept"})");
    ok(R"({"op":"step","frames":1})");
    ok(R"({"op":"click","path":"MainMenu/btnPlay"})");
    ok(R"({"op":"wait","seconds":1})");  // the second network has filled
    const int coins = ok(R"({"op":"state"})")["coins"].get<int>();

    ok(R"({"op":"click","path":"btnGoldReward"})");
    ok(R"({"op":"step","frames":1})");
    EXPECT_EQ(ok(R"({"op":"ads"})")["showing"], "second");
    EXPECT_EQ(ok(R"({"op":"ui","path":"AdvertOverlay/txtCountdown"})")["active"], true);
    // The advert covers the panel's back button: escape does not leave the screen under it.
    ok(R"({"op":"key","key":"escape","down":true})");
    ok(R"({"op":"step","frames":1})");
    ok(R"({"op":"key","key":"escape","down":false})");
    EXPECT_EQ(ok(R"({"op":"state"})")["screens"], 3);
    EXPECT_EQ(ok(R"({"op":"ads"})")["showing"], "second");
    ok(R"({"op":"wait","seconds":1})");
    const Json state = ok(R"({"op":"state"})");
    EXPECT_EQ(state["coins"], coins + 200);
    EXPECT_EQ(state["prefs"]["TotalCoins"], coins + 200);
    EXPECT_EQ(ok(R"({"op":"ads"})")["showing"], nullptr);
    const Json panelCoins = ok(R"({"op":"ui","path":"txtCoins"})");
    bool shown = false;
    for (const Json& widget : panelCoins["widgets"]) {
        shown = shown || widget.value("text", "") == std::to_string(coins + 200);
    }
    EXPECT_TRUE(shown) << panelCoins;

    // Left early through the overlay's close control: a skip, nothing paid.
    ok(R"({"op":"wait","seconds":1})");  // filled again
    ok(R"({"op":"logs"})");
    ok(R"({"op":"click","path":"btnGoldReward"})");
    ok(R"({"op":"step","frames":2})");
    ok(R"({"op":"click","path":"AdvertOverlay/btnCloseAdvert"})");
    ok(R"({"op":"step","frames":2})");
    EXPECT_EQ(ok(R"({"op":"state"})")["coins"], coins + 200);
    EXPECT_EQ(ok(R"({"op":"ads"})")["showing"], nullptr);
    const Json logs = ok(R"({"op":"logs"})");
    bool skipped = false;
    for (const Json& line : logs["logs"]) {
        skipped =
            skipped || line == Json({{"level", "warning"},
                                     {"text", "The ad did not finish due to an Skipped????."}});
    }
    EXPECT_TRUE(skipped) << logs;
    EXPECT_EQ(game.Request(R"({"op":"quit"})")["saved"], true);
    EXPECT_EQ(game.WaitExit(), 0);
}

}  // namespace
