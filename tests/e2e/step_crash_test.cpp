// Every purchase and payout killed right after each of its durable writes: the next start
// finds the wallets, the profile, the catalogue and the campaign as they were before the
// action or as they are after it, never a mix.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/stored_files.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// More than any action writes: the game outlives a hook armed this far.
constexpr int kMostWrites = 8;

class Session {
public:
    explicit Session(const fs::path& dir)
        : game(KestrovaProcess::ControlArgs(dir), dir / "stderr") {}

    Json Do(std::string_view op, Json arguments = Json::object()) {
        arguments["op"] = op;
        return game.Request(arguments.dump());
    }
    void Ok(std::string_view op, Json arguments = Json::object()) {
        const Json reply = Do(op, arguments);
        ASSERT_EQ(reply["ok"], true) << op << " " << arguments.dump() << ": " << reply.dump();
    }
    void Click(const std::string& path) {
        Ok("click", {{"path", path}});
        Ok("step", {{"frames", 2}});
    }
    // For the action itself, which the armed hook may end at any write: a reply is not
    // awaited once the game is gone.
    void Try(std::string_view op, Json arguments = Json::object()) {
        arguments["op"] = op;
        if (m_alive && game.Send(arguments.dump())) {
            m_alive = game.ReadLine().has_value();
        }
    }
    void TryClick(const std::string& path) {
        Try("click", {{"path", path}});
        Try("step", {{"frames", 2}});
    }
    bool alive() {
        Try("state");
        return m_alive;
    }
    void EnterMenu() {
        for (int frame = 0; frame < 600 && Do("state")["scene"] != "MainMenu"; ++frame) {
            Ok("step", {{"frames", 1}});
        }
        Ok("step", {{"frames", 2}});
    }
    void EnterMission() {
        Ok("load_scene", {{"name", "Gameplay"}});
        Ok("step", {{"frames", 2}});
        Click("btnCloseBriefing");
    }
    void KillTargets(std::size_t count) {
        const Json targets = Do("state")["mission"]["targets"];
        for (std::size_t i = 0; i < count && i < targets.size(); ++i) {
            Ok("kill", {{"kind", targets[i]["type"]}});
        }
    }

    KestrovaProcess game;

private:
    bool m_alive = true;
};

struct Action {
    const char* name;
    std::function<void(Session&)> setUp;  // from the start to just before the action
    std::function<void(Session&)> act;
};

void ToSelection(Session& s) {
    s.EnterMenu();
    s.Click("btnAccept");
    s.Click("btnPlay");
}

const Action kActions[] = {
    {"upgrade",
     [](Session& s) {
         ToSelection(s);
         s.Click("btnTab1");
     },
     [](Session& s) { s.TryClick("PlayerHealthManager/btnPlus"); }},
    {"skill",
     [](Session& s) {
         ToSelection(s);
         s.Click("btnTab2");
     },
     [](Session& s) { s.TryClick("btnBuySkill"); }},
    {"animal",
     [](Session& s) {
         ToSelection(s);
         s.Click("btnRight");
     },
     [](Session& s) { s.TryClick("btnBuyWithDiamonds"); }},
    {"advert",
     [](Session& s) {
         ToSelection(s);
         s.Ok("wait", {{"seconds", 2.5}});  // the advert network has filled
     },
     [](Session& s) {
         s.TryClick("btnGoldReward");
         s.Try("wait", {{"seconds", 3.0}});
     }},
    {"mission",
     [](Session& s) {
         s.EnterMenu();
         s.EnterMission();
         s.KillTargets(1);
     },
     [](Session& s) {
         s.Try("wait", {{"seconds", 3.2}});
     }},
    {"double",
     [](Session& s) {
         s.EnterMenu();
         s.EnterMission();
         s.KillTargets(1);
         s.Ok("wait", {{"seconds", 3.2}});
     },
     [](Session& s) {
         s.TryClick("winLevelUp/btnDouble");
         s.Try("wait", {{"seconds", 3.0}});
     }},
    {"survival",
     [](Session& s) {
         ToSelection(s);
         s.Click("btnMaps");
         s.Click("MissionGroupButton2");
         s.Click("btnStart");
         for (int frame = 0; frame < 600 && s.Do("state")["scene"] != "Gameplay"; ++frame) {
             s.Ok("step", {{"frames", 1}});
         }
         s.Ok("step", {{"frames", 2}});
         s.Click("btnCloseBriefing");
         s.KillTargets(2);
     },
     [](Session& s) {
         s.Try("hurt_player", {{"amount", 100000}});
         s.Try("step", {{"frames", 2}});
     }},
};

// What a start finds, once the start has finished whatever the last run left.
Json StoredAfterARestart(const fs::path& dir) {
    const Finished run = RunToEnd(
        {"--headless", "--data-dir", dir.string(), "--frames", std::to_string(kFramesToMenu)},
        dir / "restart.err");
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    const auto store = engine::storage::PreferenceStore::Open(dir);
    std::string fault;
    Json stored = {{"coins", store->GetInt("TotalCoins")},
                   {"diamonds", store->GetInt("TotalDiamonds")},
                   {"campaign", store->GetString("SaveMapData")},
                   {"pending", store->GetString("PendingStep")}};
    stored["profile"] = testing_support::StoredProfile(dir, fault).value_or(Json());
    stored["catalogue"] = testing_support::StoredCatalogue(dir, fault).value_or(Json());
    EXPECT_EQ(fault, "");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path();
    }
    return stored;
}

// Sets up a fresh device, runs the action with the hook armed at `writes` (0: not at all),
// kills the game once the action is over if the hook did not, and reads what a restart finds.
// *outlived: the hook never fired.
Json Played(const Action& action, bool act, int writes, bool* outlived = nullptr) {
    testing_support::TempDir dir;
    {
        Session s(dir.path());
        action.setUp(s);
        if (act) {
            if (writes > 0) {
                s.Ok("crash_after_writes", {{"writes", writes}});
            }
            action.act(s);
        }
        const bool alive = s.alive();
        if (outlived != nullptr) {
            *outlived = alive;
        }
        s.game.Signal(SIGKILL);
        EXPECT_EQ(s.game.WaitExit(), 128 + SIGKILL) << "the hook or the test ends every run";
    }
    return StoredAfterARestart(dir.path());
}

void PrintTo(const Action& action, std::ostream* os) {
    *os << action.name;
}

class StepCrash : public testing::TestWithParam<Action> {};

TEST_P(StepCrash, AKillAfterAnyWriteLeavesOneSideOfTheAction) {
    const Action& action = GetParam();
    const Json before = Played(action, false, 0);
    const Json after = Played(action, true, 0);
    ASSERT_NE(before, after) << "the action changed nothing stored";
    EXPECT_EQ(after["pending"], "");
    int writes = 1;
    for (bool outlived = false; !outlived && writes <= kMostWrites; ++writes) {
        const Json found = Played(action, true, writes, &outlived);
        EXPECT_TRUE(found == before || found == after)
            << action.name << " killed after write " << writes << " left\n"
            << found.dump(1) << "\nbefore:\n"
            << before.dump(1) << "\nafter:\n"
            << after.dump(1);
    }
    EXPECT_LE(writes, kMostWrites) << "the game never outlived the hook";
}

INSTANTIATE_TEST_SUITE_P(EveryPurchaseAndPayout, StepCrash, testing::ValuesIn(kActions),
                         [](const testing::TestParamInfo<Action>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
