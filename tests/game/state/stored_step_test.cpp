#include "game/state/stored_step.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/atomic_file_local.h"
#include "engine/storage/json.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
#include "tests/support/shipped_content.h"

namespace {

using engine::storage::Json;
using game::GlobalValue;
using game::StoredStep;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Renames onto a file whose name ends with this fail, as on a full disk.
const char* g_failingFile = nullptr;

int RenameUnlessFailing(const char* from, const char* to) {
    const std::size_t length = std::strlen(to);
    const std::size_t suffix = g_failingFile != nullptr ? std::strlen(g_failingFile) : 0;
    if (suffix > 0 && length >= suffix && std::strcmp(to + length - suffix, g_failingFile) == 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::rename(from, to);
}

class FailingWrites {
public:
    explicit FailingWrites(const char* file) {
        g_failingFile = file;
        engine::storage::AtomicFileCalls().rename = &RenameUnlessFailing;
    }
    ~FailingWrites() {
        g_failingFile = nullptr;
        engine::storage::AtomicFileCalls() = engine::storage::SystemFileCalls();
    }
};

// Another connection holds the database's write lock: every commit of the game's store
// fails (after its busy wait) until it goes.
class LockedStore {
public:
    explicit LockedStore(const fs::path& folder) {
        sqlite3_open((folder / "prefs.sqlite3").c_str(), &m_database);
        sqlite3_exec(m_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockedStore() {
        sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_database);
    }

private:
    sqlite3* m_database = nullptr;
};

class StoredStepTest : public testing::Test {
protected:
    StoredStepTest() {
        catalogue.characters.resize(2);
        catalogue.characters[0].name = "Lion";
        catalogue.characters[0].unlock = catalogue.characters[0].selected = true;
        catalogue.characters[1].name = "Cheetah";
        GlobalValue::SetTotalCoins(200);
        GlobalValue::SetTotalDiamonds(50);
        profile.startingPlayer = testing_support::ShippedStartingPlayer();
        profile.LoadData();  // a fresh profile, stored
        catalogue.LoadGameData();
    }
    fs::path profileFile() const { return world.dataFolder() / "saveload.json"; }
    // What a restarted game finds in the store.
    std::pair<int, std::string> StoredWallet() {
        world.Restart();
        return {GlobalValue::TotalCoins(), GlobalValue::PendingStep()};
    }
    void BuyHealthStep() {
        StoredStep step(StoredStep::Kind::Purchase, "upgrade health 2", &profile, nullptr);
        GlobalValue::SetTotalCoins(180);
        profile.player.currHealthCount = 2;
        bought = step.Commit();
    }
    void WinMission() {
        StoredStep step(StoredStep::Kind::Payout, "mission won", &profile, nullptr);
        GlobalValue::SetTotalCoins(300);
        profile.player.currentXP = 100;
        paid = step.Commit();
    }

    testing_support::GameWorld world;
    game::PlayerData profile;
    game::CharactersData catalogue;
    bool bought = false;
    bool paid = false;
};

TEST_F(StoredStepTest, APurchaseStoresItsPriceAndItsItemAndLeavesNoRecord) {
    engine::LogCapture log;
    BuyHealthStep();
    EXPECT_TRUE(bought);
    EXPECT_TRUE(log.Contains("step \"upgrade health 2\": coins -20, diamonds +0"));
    EXPECT_NE(ReadText(profileFile()).find("\"currHealthCount\": 2"), std::string::npos);
    EXPECT_EQ(StoredWallet(), std::make_pair(180, std::string()));
}

TEST_F(StoredStepTest, APurchaseThatCannotBeStoredIsUndoneEverywhere) {
    const std::string file = ReadText(profileFile());
    for (const char* fault : {"the profile file", "the settings store"}) {
        SCOPED_TRACE(fault);
        engine::LogCapture log;
        {
            std::optional<FailingWrites> full;
            std::optional<LockedStore> locked;
            if (std::string(fault) == "the profile file") {
                full.emplace("saveload.json");
            } else {
                locked.emplace(world.dataFolder());
            }
            BuyHealthStep();
        }
        EXPECT_FALSE(bought);
        EXPECT_TRUE(log.Contains(
            "step \"upgrade health 2\" could not be stored; it is undone and nothing is charged"));
        EXPECT_EQ(profile.player.currHealthCount, 1);
        EXPECT_EQ(GlobalValue::TotalCoins(), 200);
        // A later save of the profile does not bring the rolled-back step back.
        EXPECT_TRUE(profile.SaveData());
        EXPECT_EQ(ReadText(profileFile()), file);
        EXPECT_EQ(StoredWallet(), std::make_pair(200, std::string()));
        profile.LoadData();
    }
}

TEST_F(StoredStepTest, AStartFinishesAStepTheLastRunStoredButDidNotWrite) {
    {
        FailingWrites full("saveload.json");
        WinMission();  // a payout stays: wallets and record stored, the file not
    }
    EXPECT_FALSE(paid);
    EXPECT_EQ(profile.player.currentXP, 100) << "kept in memory for the run";
    world.Restart();  // killed before its quit
    EXPECT_EQ(GlobalValue::TotalCoins(), 300);
    ASSERT_NE(GlobalValue::PendingStep(), "");

    game::PlayerData restarted;
    restarted.LoadData();
    EXPECT_EQ(restarted.player.currentXP, 0);
    engine::LogCapture log;
    StoredStep::RollForward(restarted, catalogue);
    EXPECT_EQ(restarted.player.currentXP, 100);
    EXPECT_NE(ReadText(profileFile()).find("\"currentXP\": 100"), std::string::npos);
    EXPECT_EQ(GlobalValue::PendingStep(), "");
    EXPECT_TRUE(log.Contains(
        "step \"mission won\" was stored by the last run but not finished; finished it now"));

    // Finishing twice sets what the file already holds.
    GlobalValue::SetPendingStep(R"({"step": "mission won", "profile": {"currentXP": 100}})");
    StoredStep::RollForward(restarted, catalogue);
    EXPECT_EQ(restarted.player.currentXP, 100);
}

TEST_F(StoredStepTest, APayoutLeftPendingIsSettledByTheQuit) {
    {
        FailingWrites full("saveload.json");
        WinMission();
    }
    StoredStep::Settle(profile, catalogue);
    EXPECT_NE(ReadText(profileFile()).find("\"currentXP\": 100"), std::string::npos);
    EXPECT_EQ(StoredWallet(), std::make_pair(300, std::string()));
}

TEST_F(StoredStepTest, AnAnimalBoughtIsRolledForwardIntoTheCatalogue) {
    // As a run killed right after the purchase's commit leaves the store.
    GlobalValue::SetPendingStep(
        R"({"step": "animal Cheetah", "coins": 0, "diamonds": -30, "catalogue": [)"
        R"({"isLock": "true", "isSelected": "false"}, {"isLock": "true", "isSelected": "true"}]})");
    StoredStep::RollForward(profile, catalogue);
    world.Restart();
    game::CharactersData restarted = catalogue;
    restarted.characters[1].unlock = false;
    restarted.LoadGameData();
    EXPECT_TRUE(restarted.characters[1].unlock);
    EXPECT_TRUE(restarted.characters[1].selected);
    EXPECT_FALSE(restarted.characters[0].selected);
    EXPECT_EQ(GlobalValue::PendingStep(), "");
}

TEST_F(StoredStepTest, ARecordThatCannotBeReadIsKeptAsideAndCleared) {
    GlobalValue::SetPendingStep("{\"step\": ");
    StoredStep::RollForward(profile, catalogue);
    EXPECT_EQ(GlobalValue::PendingStep(), "");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(world.dataFolder())) {
        if (entry.path().filename().string().starts_with("PendingStep.corrupt-")) {
            EXPECT_EQ(ReadText(entry.path()), "{\"step\": ");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

}  // namespace
