// A fresh install, its saves, and every way of ending a run storing the progress record.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kProfile = "saveload.json";
const fs::path kCatalogue = "SaveSystemData/CharactersData/CharactersData+Characters[].data";

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> MemberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) {
        names.push_back(name);
    }
    return names;
}

bool WaitForFile(const fs::path& file) {
    auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(Saves, FreshInstallThenASecondStartThatChangesNothing) {
    testing_support::TempDir dir;
    std::string profileAfterQuit;
    {
        KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "first.err");
        EXPECT_EQ(game.Request(R"({"op":"step","frames":5})")["frame"], 5);
        Json state = game.Request(R"({"op":"state"})");
        EXPECT_EQ(MemberNames(state),
                  (std::vector<std::string>{"ok", "scene", "frame", "time", "timeScale", "screens",
                                            "coins", "diamonds", "prefs", "profile", "catalogue",
                                            "campaign", "navigator", "mission", "player",
                                            "creatures", "windows", "storage"}));
        EXPECT_EQ(state["scene"], "MainMenu");
        EXPECT_EQ(state["coins"], 200);
        EXPECT_EQ(state["diamonds"], 50);
        EXPECT_NE(state["prefs"]["SaveMapData"], "") << "stored with the set-up";
        state["prefs"]["SaveMapData"] = "";
        EXPECT_EQ(state["prefs"],
                  Json::parse(R"({"FirstRun": 1, "CurrentPlayer": 0, "TotalCoins": 200,
                    "TotalDiamonds": 50, "SaveMapData": "", "BgVolume": 1.0, "BtnVolume": 1.0,
                    "qualityseting": 0, "Privacy_": 0, "totalkils_": 0})"));
        EXPECT_EQ(state["storage"], Json::parse(R"({"ok": true, "lastError": null})"));
        EXPECT_TRUE(fs::exists(dir.path() / kProfile));
        EXPECT_TRUE(fs::exists(dir.path() / kCatalogue));
        EXPECT_EQ(game.Request(R"({"op":"quit"})"), Json::parse(R"({"ok": true, "saved": true})"));
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        profileAfterQuit = FileText(dir.path() / kProfile);
    }
    std::string catalogue = FileText(dir.path() / kCatalogue);

    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "second.err");
    game.Request(R"({"op":"step","frames":5})");
    Json state = game.Request(R"({"op":"state"})");
    EXPECT_EQ(state["coins"], 200);
    EXPECT_EQ(state["diamonds"], 50);
    EXPECT_NE(state["prefs"]["SaveMapData"], "");
    EXPECT_EQ(state["prefs"]["BgVolume"], 1.0);
    EXPECT_EQ(FileText(dir.path() / kProfile), profileAfterQuit);
    EXPECT_EQ(FileText(dir.path() / kCatalogue), catalogue);
}

TEST(Saves, EveryWayOfEndingARunStoresTheProgressRecord) {
    enum class End { QuitOp, EndOfInput, ReaderGone, Terminate, Interrupt, HangUp, Frames };
    struct Case {
        std::string name;
        bool control;
        End end;
    };
    const std::vector<Case> cases{
        {"quit op", true, End::QuitOp},
        {"end of input", true, End::EndOfInput},
        {"the reader of the replies went away", true, End::ReaderGone},
        {"SIGTERM while waiting for a command", true, End::Terminate},
        {"SIGTERM in a run that does not end by itself", false, End::Terminate},
        {"SIGINT in a run that does not end by itself", false, End::Interrupt},
        {"SIGHUP: the terminal was closed", false, End::HangUp},
        {"--frames", false, End::Frames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // Not a first start: the set-up would store a record of its own.
        engine::storage::PreferenceStore::Open(dir.path())->SetInt("FirstRun", 1);
        std::vector<std::string> args{"--headless", "--data-dir", dir.path().string()};
        if (c.control) {
            args = KestrovaProcess::ControlArgs(dir.path());
        } else if (c.end == End::Frames) {
            args.insert(args.end(), {"--frames", "5"});
        }
        KestrovaProcess game(args, dir.path() / "stderr");
        if (c.control) {
            game.Request(R"({"op":"step","frames":5})");
        } else if (c.end != End::Frames) {
            // The start has loaded the profile once it exists (a missing one is written).
            ASSERT_TRUE(WaitForFile(dir.path() / kProfile)) << game.ErrorOutput();
        }
        switch (c.end) {
            case End::QuitOp:
                EXPECT_EQ(game.Request(R"({"op":"quit"})"),
                          Json::parse(R"({"ok": true, "saved": true})"));
                break;
            case End::EndOfInput:
                game.CloseInput();
                break;
            case End::ReaderGone:
                game.CloseOutput();
                game.Send(R"({"op":"state"})");
                break;
            case End::Terminate:
                game.Signal(SIGTERM);
                break;
            case End::Interrupt:
                game.Signal(SIGINT);
                break;
            case End::HangUp:
                game.Signal(SIGHUP);
                break;
            case End::Frames:
                break;
        }
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        auto store = engine::storage::PreferenceStore::Open(dir.path());
        EXPECT_NE(store->GetString("SaveMapData"), "");
    }
}

}  // namespace
}  // namespace e2e
