#include "game/frontend/my_initializer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/storage/preference_store.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/progress_record.h"
#include "game/frontend/screen_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_menu.h"

namespace {

using game::GlobalValue;

// One device: its assets outlive its engine context.
struct Device {
    // Loads the menu (creation callbacks), lets `between` look at the woken
    // scene, then runs the frame of the start callbacks.
    void StartMenu(const std::function<void()>& between = [] {}) {
        testing_support::RegisterSampleMenu(assets);
        engine::SceneManager::LoadScene("MainMenu");
        world.engine().RunFrame();
        between();
        world.engine().RunFrame();
    }
    bool ProfileFileExists() const {
        return std::filesystem::exists(world.dataFolder() / "saveload.json");
    }
    bool CatalogueFileExists() const {
        return std::filesystem::exists(world.dataFolder() / "SaveSystemData" / "CharactersData" /
                                       "CharactersData+Characters[].data");
    }

    testing_support::SampleAssets assets;
    testing_support::GameWorld world;
};

class MyInitializerTest : public testing::Test, protected Device {};

TEST_F(MyInitializerTest, CreationFindsTheManagersOfTheRegistryObject) {
    StartMenu();
    const auto bootstrap = engine::FindObjectOfType<game::MyInitializer>();
    const auto registry = engine::FindObjectOfType<game::ScreenManager>();
    ASSERT_TRUE(bootstrap && registry);
    EXPECT_TRUE(bootstrap->coinManager == registry->GetComponent<game::CoinManager>());
    EXPECT_TRUE(bootstrap->diamondManager == registry->GetComponent<game::DiamondManager>());
    EXPECT_TRUE(bootstrap->screenMngr == registry);
    EXPECT_TRUE(bootstrap->eventHandlerMaps == registry->GetComponent<game::EventHandlerMaps>());
    EXPECT_TRUE(bootstrap->eventHandlerMaps->mapsData == bootstrap->mapsData);
}

TEST(MyInitializerSetUpTest, RunsUnlessTheFlagIsExactlyOne) {
    const struct {
        const char* what;
        std::function<void()> stored;
        bool setUp;
        int coins;
        int diamonds;
    } cases[] = {
        {"fresh device", [] {}, true, 200, 50},
        {"the gift adds to a balance", [] { GlobalValue::SetTotalCoins(30); }, true, 230, 50},
        {"a flag of 2 is not set", [] { GlobalValue::SetFirstRun(2); }, true, 200, 50},
        {"second start",
         [] {
             GlobalValue::SetFirstRun(1);
             GlobalValue::SetTotalCoins(75);
             GlobalValue::SetTotalDiamonds(4);
             GlobalValue::SetBgVolume(0.3f);
             GlobalValue::SetSoundVolume(0.6f);
         },
         false, 75, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device device;
        const auto& assets = device.assets;
        c.stored();
        std::vector<int> seen;

        device.StartMenu([&] {
            auto coins = engine::FindObjectOfType<game::CoinManager>();
            auto diamonds = engine::FindObjectOfType<game::DiamondManager>();
            coins->CoinChanged.Add(&seen, [&](int v) { seen.push_back(v); });
            diamonds->DiamondChanged.Add(&seen, [&](int v) { seen.push_back(-v); });
        });

        EXPECT_EQ(GlobalValue::FirstRun(), 1);
        EXPECT_EQ(GlobalValue::TotalCoins(), c.coins);
        EXPECT_EQ(GlobalValue::TotalDiamonds(), c.diamonds);
        EXPECT_EQ(engine::FindObjectOfType<game::CoinManager>()->Coin(), c.coins);
        const std::vector<int> announced = {c.coins, -c.diamonds};
        EXPECT_EQ(seen, c.setUp ? announced : std::vector<int>());
        EXPECT_EQ(GlobalValue::BgVolume(), c.setUp ? 1.0f : 0.3f);
        EXPECT_EQ(GlobalValue::SoundVolume(), c.setUp ? 1.0f : 0.6f);
        EXPECT_TRUE(device.ProfileFileExists())
            << "a second start loads it, resetting a missing one";
        EXPECT_EQ(device.CatalogueFileExists(), c.setUp);
        // The set-up stores the campaign as it reset it, with its other values.
        EXPECT_EQ(GlobalValue::SaveMapData(),
                  c.setUp ? engine::storage::WriteSingleLineJson(
                                game::BuildProgressRecord(assets.campaign, ""))
                          : "");
        EXPECT_EQ(assets.campaign.maps[0].missionGroups[0].missions[0].unlock, c.setUp);
        EXPECT_EQ(assets.campaign.maps[0].missionGroups[0].missions[1].name,
                  c.setUp ? "Level 2" : "Mission 1");
    }
}

TEST_F(MyInitializerTest, TheGiftIsTheEconomys) {
    assets.economy.firstRunGift = {7, 3};
    GlobalValue::SetTotalCoins(30);
    StartMenu();
    EXPECT_EQ(GlobalValue::TotalCoins(), 37);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 3);
}

// All or nothing: what a kill during the set-up would leave on disk is the state before it.
TEST_F(MyInitializerTest, TheSetUpStoresItsPreferencesOnlyOnceItsFilesAreWritten) {
    GlobalValue::SetTotalCoins(30);
    std::vector<std::string> storedWhileRunning;
    StartMenu([&] {
        auto coins = engine::FindObjectOfType<game::CoinManager>();
        coins->CoinChanged.Add(&storedWhileRunning, [&](int) {
            auto disk = engine::storage::PreferenceStore::Open(world.dataFolder());
            storedWhileRunning = {std::to_string(disk->GetInt("FirstRun")),
                                  std::to_string(disk->GetInt("TotalCoins")),
                                  std::to_string(disk->GetFloat("BgVolume"))};
        });
    });
    EXPECT_EQ(storedWhileRunning, (std::vector<std::string>{"0", "30", "0.000000"}));
    auto disk = engine::storage::PreferenceStore::Open(world.dataFolder());
    EXPECT_EQ(disk->GetInt("FirstRun"), 1);
    EXPECT_EQ(disk->GetInt("TotalCoins"), 230);
    EXPECT_EQ(disk->GetInt("TotalDiamonds"), 50);
    EXPECT_TRUE(ProfileFileExists());
    EXPECT_TRUE(CatalogueFileExists());
}

TEST_F(MyInitializerTest, QuittingFromTheMenuStoresTheRecordAndTheProfile) {
    StartMenu();
    std::filesystem::remove(world.dataFolder() / "saveload.json");
    assets.profile.player.maxHuntAnimal = 41;

    engine::Application::Quit();
    world.engine().RunFrame();

    ASSERT_TRUE(world.engine().quitRequested());
    EXPECT_EQ(GlobalValue::SaveMapData(),
              engine::storage::WriteSingleLineJson(game::BuildProgressRecord(assets.campaign, "")));
    ASSERT_TRUE(ProfileFileExists());
    game::PlayerData reread;
    reread.LoadData();
    EXPECT_EQ(reread.player.maxHuntAnimal, 41);
}

TEST_F(MyInitializerTest, SecondStartPlaysOnTheStoredProfileAndQuitKeepsIt) {
    GlobalValue::SetFirstRun(1);
    game::PlayerData stored;
    stored.player.playerLevel = 5;
    stored.player.maxDamage = 9;
    stored.SaveData();

    StartMenu();
    EXPECT_EQ(assets.profile.player.playerLevel, 5);
    engine::Application::Quit();
    world.engine().RunFrame();

    game::PlayerData reread;
    reread.LoadData();
    EXPECT_EQ(reread.player.playerLevel, 5);
    EXPECT_EQ(reread.player.maxDamage, 9);
}

}  // namespace
