#include "content/game_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/embedded_content.h"
#include "content/state_snapshot.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/campaign/progress_record.h"
#include "game/frontend/my_initializer.h"
#include "game/frontend/screen_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data_manager.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::storage::Json;

// Google Test builds a new fixture for each TEST_F, so each test begins with its own GameWorld and
// nothing installed by the fixture itself.
class GameContentTest : public testing::Test {
protected:
    // The splash scene loads the menu over a few frames; then the menu's first two frames.
    void StartMenu() {
        // A failed ASSERT returns from StartMenu only, not from the test that called it, so the
        // caller goes on to its own checks.
        ASSERT_EQ(content::Install(), std::nullopt);
        engine::SceneManager::LoadScene(content::FirstScene());
        // The limit of 20 frames keeps a splash that never hands over from hanging the run; the
        // loop then just ends, and the scene name check in the test reports it.
        for (int frame = 0; frame < 20 && engine::SceneManager::activeSceneName() != "MainMenu";
             ++frame) {
            world.engine().RunFrame();
        }
        world.engine().RunFrames(2);
    }

    testing_support::GameWorld world;
};

// Compares the bootstrap's pointers with the addresses of the installed content, so an equal copy
// would fail, then checks the whole starting state through one snapshot.
TEST_F(GameContentTest, AFreshDeviceStartsInTheMenuWithEverythingInPlace) {
    StartMenu();

    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    const auto manager = engine::GameObject::Find("GameManager");
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->isKeptAcrossLoads());
    const auto bootstrap = manager->GetComponent<game::MyInitializer>();
    ASSERT_TRUE(bootstrap);
    EXPECT_EQ(bootstrap->mapsData.get(), &content::Campaign());
    EXPECT_EQ(bootstrap->charactersData.get(), &content::Catalogue());
    EXPECT_EQ(manager->GetComponent<game::PlayerDataManager>()->playerData.get(),
              &content::Profile());
    // The fourth character has to refer to the same campaign object that the bootstrap uses, not
    // to one of its own.
    EXPECT_EQ(content::Catalogue().characters[3].playerLevelsDetails.get(), &content::Campaign());

    const Json state = content::StateSnapshot();
    EXPECT_EQ(state["scene"], "MainMenu");
    // Taken by value so that the long SaveMapData text can be checked by itself and then blanked,
    // without changing the snapshot read further down.
    Json prefs = state["prefs"];
    // The set-up stores the campaign as it reset it, with its other values.
    EXPECT_EQ(prefs["SaveMapData"], engine::storage::WriteSingleLineJson(
                                        game::BuildProgressRecord(content::Campaign(), "")));
    prefs["SaveMapData"] = "";
    // Comparing the dumped text pins the order of the keys and the number format (1.0, not 1) as
    // well as the values. A new preference in the snapshot has to be added here in its place.
    EXPECT_EQ(prefs.dump(),
              R"({"FirstRun":1,"CurrentPlayer":0,"TotalCoins":200,"TotalDiamonds":50,)"
              R"("SaveMapData":"","BgVolume":1.0,"BtnVolume":1.0,"qualityseting":0,)"
              R"("Privacy_":0,"totalkils_":0})");
    EXPECT_EQ(state["coins"], 200);
    EXPECT_EQ(state["diamonds"], 50);
    EXPECT_EQ(state["screens"], 1) << "the main menu is up";
    EXPECT_EQ(state["navigator"].dump(), R"({"map":0,"group":0,"mission":0})");
    EXPECT_EQ(state["profile"]["requiredXP"], 400);
    // A reference into state, like campaign below, so state has to outlive both.
    const Json& catalogue = state["catalogue"];
    EXPECT_EQ(catalogue[0].dump(), R"({"name":"Lion","unlock":true,"selected":true})");
    EXPECT_EQ(catalogue[1]["unlock"], false);
    const Json& campaign = state["campaign"];
    EXPECT_EQ(campaign[0]["missionGroups"][2]["modeType"], "Survival");
    EXPECT_EQ(campaign[0]["missionGroups"][0]["missions"][0].dump(),
              R"({"name":"Level 1","unlock":true,"selected":true,"Completed":false})");
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() / "saveload.json"));
}

// Changes one thing in each surviving manager, loads the menu a second time, and checks that one
// instance of each is left, at the same address and with its change intact.
TEST_F(GameContentTest, AMenuLoadedAgainKeepsTheFirstManagersAndDropsItsCopy) {
    StartMenu();
    game::EventHandlerMaps& navigator = game::EventHandlerMaps::Instance();
    // Moves the selection from mission 0 to mission 1, a value that a newly made navigator would
    // not have.
    navigator.NextMission();
    auto& coins = *engine::FindObjectOfType<game::CoinManager>();
    coins.SetCoin(345);
    // Set in memory only. Had the second bootstrap loaded the stored profile again, the 77 would
    // be overwritten.
    content::Profile().player.currentXP = 77;  // earned in play, not yet saved

    engine::SceneManager::LoadScene("MainMenu");
    // The frames let the second menu start up and drop its duplicate managers before they are
    // counted.
    world.engine().RunFrames(2);

    EXPECT_EQ(engine::FindObjectsOfType<game::EventHandlerMaps>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<game::CoinManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<game::MyInitializer>().size(), 1u);
    EXPECT_EQ(&game::EventHandlerMaps::Instance(), &navigator);
    EXPECT_EQ(engine::FindObjectOfType<game::CoinManager>().get(), &coins);
    EXPECT_EQ(content::StateSnapshot()["navigator"]["mission"], 1)
        << "the selection travels with it";
    EXPECT_EQ(content::Profile().player.currentXP, 77) << "the copy's bootstrap loads nothing";

    // The stored record is read only after one more frame has run, so that the request to quit has
    // been acted on.
    engine::Application::Quit();
    world.engine().RunFrame();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the record begins with this text.
    EXPECT_EQ(game::GlobalValue::SaveMapData().rfind("{\"Maps\":[ {\"unlock\":\"true\"", 0), 0u)
        << "quitting from the menu stores the record once the copy is gone";
}

// The two calls have to give the same pointer, which shows that the second did not generate again.
// A separate generation from the same settings then has to match byte for byte, so the terrain
// depends on its settings alone.
TEST_F(GameContentTest, AMapsTerrainIsGeneratedOnceFromItsContent) {
    ASSERT_EQ(content::Install(), std::nullopt);
    const auto first = content::MapTerrainData(1);
    EXPECT_EQ(content::MapTerrainData(1), first);
    EXPECT_EQ(content::MapTerrain(1).name, "river delta");
    engine::TerrainData again;
    engine::GenerateTerrain(content::MapTerrain(1).settings, again);
    EXPECT_EQ(again.Bytes(), first->Bytes());
    EXPECT_EQ(first->size(), glm::vec3(1024.0f, 20.0f, 1024.0f));
}

// Points KESTROVA_CONTENT_DIR at a folder for the test's lifetime.
class ContentFolder {
public:
    // The folder member is built before this body runs, so its path is ready to use. setenv copies
    // the text, and its last argument of 1 replaces a value that is already set.
    ContentFolder() { setenv("KESTROVA_CONTENT_DIR", folder.path().c_str(), 1); }
    // Runs before the folder member is destroyed, so the variable stops naming the folder while it
    // still exists.
    ~ContentFolder() { unsetenv("KESTROVA_CONTENT_DIR"); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Install reads it. Writing the same name again replaces the earlier text.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder.path() / name) << text;
    }
    testing_support::TempDir folder;
};

TEST_F(GameContentTest, TheContentFolderReplacesTheBuiltInFiles) {
    ContentFolder mods;
    for (const char* name :
         {"campaign.json", "catalogue.json", "profile.json", "terrains.json", "creatures.json",
          "animals.json", "skills.json", "spawner.json", "economy.json", "world.json"}) {
        mods.Write(name, std::string(*content::EmbeddedText(name)));
    }
    Json catalogue = Json::parse(*content::EmbeddedText("catalogue.json"));
    catalogue["characters"][0]["name"] = "Modded Lion";
    mods.Write("catalogue.json", catalogue.dump());
    // The animals' numbers name the catalogue's animals, so a renamed animal is renamed there too.
    Json animals = Json::parse(*content::EmbeddedText("animals.json"));
    animals["animals"][0]["name"] = "Modded Lion";
    mods.Write("animals.json", animals.dump());

    ASSERT_EQ(content::Install(), std::nullopt);
    EXPECT_EQ(content::Catalogue().characters[0].name, "Modded Lion");
}

TEST_F(GameContentTest, InvalidContentStopsTheStartWithAMessageAndRegistersNothing) {
    ContentFolder mods;
    mods.Write("campaign.json", R"({"maps": [{"name": "Empty"}]})");
    const auto error = content::Install();
    EXPECT_EQ(error,
              (mods.folder.path() / "campaign.json").string() + ": maps[0].Id: missing member");
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 0);

    // A file the folder holds but cannot be read is the player's to fix, not passed over.
    mods.Write("campaign.json", std::string(*content::EmbeddedText("campaign.json")));
    std::filesystem::create_symlink(mods.folder.path() / "nowhere.json",
                                    mods.folder.path() / "catalogue.json");
    const auto unreadable = content::Install();
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->starts_with("KESTROVA_CONTENT_DIR: ")) << *unreadable;
    EXPECT_NE(unreadable->find("catalogue.json"), std::string::npos) << *unreadable;
}

// The folder may hold any of the files: the others are the built-in ones.
TEST_F(GameContentTest, TheContentFolderMayHoldSomeFilesAndTheRestAreBuiltIn) {
    ContentFolder mods;
    ASSERT_EQ(content::Install(), std::nullopt) << "an empty folder plays the built-in content";
    EXPECT_EQ(content::Catalogue().characters[0].name, "Lion");

    Json strings = Json::parse(*content::EmbeddedText("strings/en.json"));
    strings["menu"]["play"] = "HUNT";
    std::filesystem::create_directory(mods.folder.path() / "strings");
    mods.Write("strings/en.json", strings.dump());
    world.Restart();  // a new run: the scenes are registered once a run
    ASSERT_EQ(content::Install(), std::nullopt);
    EXPECT_EQ(engine::Texts::Get("menu.play"), "HUNT");
    EXPECT_EQ(engine::Texts::Get("menu.exit"), "EXIT");
}

}  // namespace
