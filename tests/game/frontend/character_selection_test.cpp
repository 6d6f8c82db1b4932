// The animal selection screen on the menu as it ships: browsing in a circle, what a locked
// and an unlocked animal show, buying with coins or diamonds at and just under the price,
// the tabs and the model, the catalogue saved on close and read again on enable, and the
// ways out (play, settings, share, rate, the map screen).

#include "game/frontend/character_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "content/gameplay_scene_name.h"
#include "content/menu_windows.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "engine/ui/event_system.h"
#include "game/adverts/ads_manager.h"
#include "game/campaign/event_handler_maps.h"
#include "game/frontend/loading.h"
#include "game/frontend/map_manager.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/skills_manager.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;

// Joins the test framework with the simulated menu device, whose clicks, sounds, assets and
// restarts the tests call directly. The constructor body runs once the device base exists and
// before any menu is started, so the catalogue changes made there are what the menu loads.
class CharacterSelectionTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    CharacterSelectionTest() {
        // A fourth animal, so the circle has the length the browsing cases name.
        game::Characters& fourth = assets.catalogue.characters.emplace_back();
        fourth.name = "Hyena";
        // The ID equals the position in the list, which the checks on the current animal and the
        // selected index rely on.
        fourth.Id = 3;
        fourth.playerDescription = "Laughs last.";
        fourth.characterShownSprite = "portraits/hyena";
        for (game::Characters& animal : assets.catalogue.characters) {
            // Both prices fit the starting wallet of 200 coins and 50 diamonds, so one purchase
            // succeeds in either currency unless a test changes the prices.
            animal.priceCoins = 150;
            animal.priceDiamonds = 30;
        }
    }

    // A first start (200 coins, 50 diamonds, only the first animal owned), then the screen.
    game::CharacterSelection& OpenSelection() {
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        // Uses EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(Click("btnPlay"));
        RunFrames(1);
        auto screen = engine::FindObjectOfType<game::CharacterSelection>();
        EXPECT_TRUE(screen);
        EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
        // The reference is good only while the screen is open. Tests that close it look the screen
        // up by type instead.
        return *screen;
    }
    // Searches for the manager on each call, so it still finds the right one after a restart; it
    // needs a menu to be running, because the result is not checked for null.
    game::CoinManager& Coins() { return *engine::FindObjectOfType<game::CoinManager>(); }
    game::DiamondManager& Diamonds() { return *engine::FindObjectOfType<game::DiamondManager>(); }
    std::vector<game::Characters>& Animals() { return assets.catalogue.characters; }
    // Counts the flags in the catalogue itself. One is expected while an owned animal is shown,
    // none while a locked one is.
    int SelectedCount() {
        int n = 0;
        for (const auto& animal : Animals()) {
            n += animal.selected ? 1 : 0;
        }
        return n;
    }
};

TEST_F(CharacterSelectionTest, BrowsingGoesRoundAndShowsLockedAndOwnedAnimals) {
    game::CharacterSelection& screen = OpenSelection();
    EXPECT_EQ(screen.selectedIndex, 0);
    ASSERT_TRUE(screen.player) << "the first animal's model under the screen's camera";
    EXPECT_EQ(screen.player->name(), "Lion(Clone)");
    // The model hangs under the screen's own camera and so moves with it.
    EXPECT_EQ(screen.player->transform().parent().get(), &screen.mainCamera->transform());

    ASSERT_TRUE(Click("btnLeft"));  // 0 -> 3
    RunFrames(1);
    EXPECT_EQ(screen.selectedIndex, 3);
    EXPECT_EQ(screen.txtPlayerName->text(), "Hyena");
    EXPECT_EQ(screen.txtPlayerDescription->text(), "Laughs last.");
    EXPECT_EQ(screen.imgCharacter->sprite(), "portraits/hyena");
    // Locked: both buy buttons with their prices, no play button, the current animal kept.
    EXPECT_TRUE(Shows("btnBuyWithCoins"));
    EXPECT_TRUE(Shows("btnBuyWithDiamonds"));
    EXPECT_FALSE(Shows("btnPlay"));
    EXPECT_EQ(screen.txtPriceCoins->text(), "150");
    EXPECT_EQ(screen.txtPriceDiamonds->text(), "30");
    // Looking at a locked animal clears the selected flag of the first one, yet the stored current
    // animal stays 0. The two are separate, and browsing alone does not give up the last owned
    // animal.
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
    EXPECT_EQ(SelectedCount(), 0);
    ASSERT_TRUE(screen.player);
    EXPECT_EQ(screen.player->name(), "Hyena(Clone)");
    // Moving to another animal has to update the open screen, not put a second one on top.
    EXPECT_EQ(engine::FindObjectsOfType<game::CharacterSelection>().size(), 1u);

    ASSERT_TRUE(Click("btnRight"));  // 3 -> 0, owned
    RunFrames(1);
    EXPECT_EQ(screen.selectedIndex, 0);
    EXPECT_TRUE(Shows("btnPlay"));
    EXPECT_FALSE(Shows("btnBuyWithCoins"));
    EXPECT_FALSE(Shows("btnBuyWithDiamonds"));
    // Coming back to an owned animal selects it again without another click.
    EXPECT_TRUE(Animals()[0].selected);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(engine::FindObjectOfType<game::TopPanelController>()->txtPlayerName->text(), "Lion");
    // Takes all sounds so far and checks the last, which belongs to the arrow click; the arrows
    // use a different clip from the buy and settings buttons.
    const auto sounds = TakeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().clip, "click/play");
}

// What the stored catalogue says of the animal with this ID (its "isLock" reads "true" once owned).
bool StoredAnimalOwned(int id) {
    std::ifstream in(game::CatalogueFile(), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto text = engine::storage::ReadNrbfString(bytes, &error);
    // Parsing with exceptions turned off gives a discarded value for empty or broken text. That is
    // not an object, so such a file counts as "not owned" and does not abort the test.
    const auto catalogue = engine::storage::Json::parse(text.value_or(""), nullptr, false);
    if (!catalogue.is_object()) {
        return false;
    }
    for (const auto& animal : catalogue.value("Character", engine::storage::Json::array())) {
        // IDs are stored as text, so the number is converted before comparing; an ID that is not
        // in the list ends in false.
        if (animal.value("ID", "") == std::to_string(id)) {
            return animal.value("isLock", "") == "true";
        }
    }
    return false;
}

TEST_F(CharacterSelectionTest, BuyingNeedsThePriceInTheChosenCurrencyOnly) {
    const struct {
        const char* name;
        const char* button;
        int priceCoins, priceDiamonds;
        bool bought;
        int coinsAfter, diamondsAfter;
    } cases[] = {
        {"coins, exactly the balance", "btnBuyWithCoins", 200, 1, true, 0, 50},
        {"coins, one short", "btnBuyWithCoins", 201, 1, false, 200, 50},
        {"diamonds, exactly the balance", "btnBuyWithDiamonds", 1, 50, true, 200, 0},
        {"diamonds, one short", "btnBuyWithDiamonds", 1, 51, false, 200, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the same start: the first animal owned and current, 200 coins, 50
        // diamonds.
        Restart();
        std::filesystem::remove_all(world.dataFolder() / "SaveSystemData");
        Animals()[1].priceCoins = c.priceCoins;
        Animals()[1].priceDiamonds = c.priceDiamonds;
        for (auto& animal : Animals()) {
            animal.unlock = animal.Id == 0;
        }
        GlobalValue::SetCurrentPlayer(0);
        game::CharacterSelection& screen = OpenSelection();
        Coins().SetCoin(200);
        Diamonds().SetDiamond(50);
        ASSERT_TRUE(Click("btnRight"));
        RunFrames(1);
        TakeSounds();
        ASSERT_TRUE(Click(c.button));
        RunFrames(1);
        EXPECT_EQ(Coins().Coin(), c.coinsAfter);
        EXPECT_EQ(Diamonds().Diamond(), c.diamondsAfter);
        EXPECT_EQ(Animals()[1].unlock, c.bought);
        EXPECT_EQ(Animals()[1].selected, c.bought);
        EXPECT_EQ(SelectedCount(), c.bought ? 1 : 0);
        EXPECT_EQ(GlobalValue::CurrentPlayer(), c.bought ? 1 : 0);
        // The wallet is stored at once; a bought animal is too, before the screen closes.
        EXPECT_EQ(StoredAnimalOwned(1), c.bought);
        EXPECT_EQ(Shows("btnPlay"), c.bought);
        EXPECT_EQ(Shows(c.button), !c.bought);
        EXPECT_EQ(engine::FindObjectOfType<game::TopPanelController>()->txtCoins->text(),
                  std::to_string(c.coinsAfter))
            << "the top panel follows";
        // The click, and the purchase's own sound when the animal was bought.
        std::vector<std::string> heard;
        for (const auto& sound : TakeSounds()) {
            heard.push_back(sound.clip);
        }
        const std::vector<std::string> expected =
            c.bought ? std::vector<std::string>{"click/other", "ui/purchase"}
                     : std::vector<std::string>{"click/other"};
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(screen.selectedIndex, 1);
    }
}

TEST_F(CharacterSelectionTest, OnlyTheCustomisationTabShowsTheModel) {
    game::CharacterSelection& screen = OpenSelection();
    // The screen opens with the model showing, so the first two steps prove that it goes away and
    // the third that it is created again.
    const struct {
        const char* header;
        const char* tab;
        const char* marker;
        bool model;
    } steps[] = {
        {"btnTab1", "winAttribute", "selectedAttribute", false},
        {"btnTab2", "winSkills", "selectedSkills", false},
        {"btnTab0", "winCusomization", "selectedCustomization", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.header);
        ASSERT_TRUE(Click(step.header));
        RunFrames(1);
        // Every window is checked at each step, so one left open from the previous tab fails as
        // well. The names are compared as strings, since comparing the bare pointers would not
        // compare the text.
        for (const char* tab : {"winAttribute", "winSkills", "winCusomization"}) {
            EXPECT_EQ(Shows(tab), std::string(tab) == step.tab) << tab;
        }
        for (const char* marker :
             {"selectedAttribute", "selectedSkills", "selectedCustomization"}) {
            EXPECT_EQ(Shows(marker), std::string(marker) == step.marker) << marker;
        }
        EXPECT_EQ(static_cast<bool>(screen.player), step.model);
        // Beyond the screen's own reference, the object must be gone from the scene; clearing the
        // reference while leaving the model behind would fail here.
        EXPECT_EQ(engine::GameObject::Find("Lion(Clone)") ? 1 : 0, step.model ? 1 : 0);
    }
    // The hosted panels work in their tabs.
    ASSERT_TRUE(Click("btnTab1"));
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectOfType<game::AttributeManager>());
    ASSERT_TRUE(Click("btnTab2"));
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectOfType<game::SkillsManager>());
}

TEST_F(CharacterSelectionTest, ThePurchaseReachesTheFileOnCloseAndComesBackOnEnable) {
    OpenSelection();
    ASSERT_TRUE(Click("btnRight"));
    RunFrames(1);
    // Animal 1 costs 150 of the 200 coins, so the purchase goes through.
    ASSERT_TRUE(Click("btnBuyWithCoins"));
    RunFrames(1);
    ASSERT_TRUE(Click("btnBack"));
    RunFrames(1);
    ASSERT_FALSE(engine::FindObjectOfType<game::CharacterSelection>());

    // The records as the asset had them: only the file can bring the purchase back.
    Restart();
    // All animals are locked, the first included, and the data folder is left in place, unlike in
    // the buying test.
    for (auto& animal : Animals()) {
        animal.unlock = false;
    }
    GlobalValue::SetPrivacypoilcy(1);
    StartMenu();
    ASSERT_TRUE(Click("btnPlay"));
    RunFrames(1);
    EXPECT_TRUE(Animals()[1].unlock);
    // The current animal survives the restart too, so the screen opens at the bought one without
    // any browsing.
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 1);
    EXPECT_TRUE(Shows("btnPlay")) << "the bought animal shows as owned";
}

TEST_F(CharacterSelectionTest, PlayStoresTheAnimalAndLeavesThroughTheLoadingWindow) {
    // Registers the gameplay scene with an empty builder, which gives the loading window a scene
    // to switch to without building a level.
    engine::SceneManager::Register(content::kGameplayScene, [] {});
    OpenSelection();
    engine::LogCapture log;
    // This is the selection screen's play button; the menu's button of the same name was pressed
    // in OpenSelection.
    ASSERT_TRUE(Click("btnPlay"));
    RunFrames(1);
    // After one frame the loading window has already replaced both the selection and its top
    // panel, while the scene is still the menu.
    EXPECT_TRUE(engine::FindObjectOfType<game::Loading>());
    EXPECT_FALSE(engine::FindObjectOfType<game::CharacterSelection>());
    EXPECT_FALSE(engine::FindObjectOfType<game::TopPanelController>());
    // Runs until the scene changes, but for 12 frames at most, so a load that never finishes fails
    // at the check below and does not hang the test.
    for (int frame = 0; frame < 12 && engine::SceneManager::activeSceneName() == "MainMenu";
         ++frame) {
        RunFrames(1);
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kGameplayScene);
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
}

TEST_F(CharacterSelectionTest, SettingsReplacesTheSelectionAndItsPanel) {
    OpenSelection();
    // Drops the sounds made while opening the screen, leaving the settings click as the only one.
    TakeSounds();
    ASSERT_TRUE(Click("btnSettings"));
    RunFrames(1);
    EXPECT_TRUE(Shows("winSettings(Clone)"));
    EXPECT_FALSE(engine::FindObjectOfType<game::CharacterSelection>());
    EXPECT_FALSE(engine::FindObjectOfType<game::TopPanelController>());
    // The camera is on while the settings show; the map screen test checks that it is off again
    // when the selection is back in front.
    EXPECT_TRUE(game::UIManager::Instance().cam->activeSelf()) << "the showcase camera is on";
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::Settings);
    const auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "click/other");
}

TEST_F(CharacterSelectionTest, ShareAndRateGoThroughTheBridge) {
    OpenSelection();
    engine::LogCapture log;
    ASSERT_TRUE(Click("btnShare"));
    RunFrames(1);
    const std::string address = "https://play.google.com/store/apps/details?id=com.kestrova.game";
    // The clipboard gets the title and the address on two lines, while the logged share request
    // has them on one.
    EXPECT_EQ(engine::Application::clipboardText(), "Kestrova\n" + address);
    EXPECT_TRUE(Shows("Toast"));
    EXPECT_EQ(log.Texts().back(), "Share \"Share Via\": Kestrova " + address);
    // The toast shows after the first frame and must be gone 130 frames later, without a click to
    // close it.
    RunFrames(130);
    EXPECT_FALSE(Shows("Toast")) << "a toast goes away by itself";

    ASSERT_TRUE(Click("btnRate"));
    // Stops the test when no address was opened, because calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), address);
}

TEST_F(CharacterSelectionTest, TheMapScreenOpensOverTheSelectionAndBackReturnsToIt) {
    game::CharacterSelection& screen = OpenSelection();
    // Turns false once the screen is destroyed, so it can tell the same screen still being there
    // from a new one having taken its place.
    const engine::Ref<game::CharacterSelection> before(&screen);
    ASSERT_TRUE(Click("btnMaps"));
    RunFrames(1);
    ASSERT_TRUE(engine::FindObjectOfType<game::MapManager>());
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::MissionGroups);
    EXPECT_TRUE(before) << "the selection screen stays underneath";
    EXPECT_FALSE(Click("btnRight")) << "covered by the map screen";

    // Goes to the map screen's back button, as that screen lies on top and covers the selection.
    ASSERT_TRUE(Click("btnBack"));
    RunFrames(1);
    EXPECT_FALSE(engine::FindObjectOfType<game::MapManager>());
    EXPECT_TRUE(before);
    // Returning must uncover the existing selection and top panel, not create a second pair.
    EXPECT_EQ(engine::FindObjectsOfType<game::CharacterSelection>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<game::TopPanelController>().size(), 1u);
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
    EXPECT_FALSE(game::UIManager::Instance().cam->activeSelf());
    // The same click that was refused under the map screen works again.
    EXPECT_TRUE(Click("btnRight"));
}

// What the map screen only showed is not what play starts: back puts the navigator on the
// selection's own choice, whichever way the map screen is left.
TEST_F(CharacterSelectionTest, LeavingTheMapScreenByBackGivesPlayTheSelectionsChoiceAgain) {
    using Ids = std::array<int, 3>;
    const struct {
        const char* what;
        std::vector<const char*> clicks;  // on the map screen
        std::function<void(bool)> back;   // held or let go; none: the top panel's button
        Ids shown;
    } cases[] = {
        {"a locked map by the map arrow", {"btnMapNext"}, {}, {1, 0, 0}},
        {"a locked mission by the mission arrow", {"btnLevelNext", "btnLevelNext"}, {}, {0, 0, 2}},
        {"a locked group", {"MissionGroupButton1"}, {}, {0, 1, 0}},
        {"the map list's map 0, then the arrow",
         {"btnMapList", "MapButton0", "btnLevelNext"},
         {},
         {0, 0, 1}},
        {"a locked map, left by escape",
         {"btnMapNext"},
         [](bool d) { engine::Input::SetKey(engine::KeyCode::Escape, d); },
         {1, 0, 0}},
        {"a locked mission, left by the pad's B",
         {"btnLevelNext"},
         [](bool d) { engine::Input::SetGamepadButton(engine::GamepadButton::B, d); },
         {0, 0, 1}},
    };
    engine::SceneManager::Register(content::kGameplayScene, [] {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        engine::Input::SetGamepadConnected(true);
        OpenSelection();
        const game::EventHandlerMaps& navigator = game::EventHandlerMaps::Instance();
        const auto active = [&navigator] {
            return Ids{navigator.ActiveMap()->Id, navigator.ActiveMissionGroup()->Id,
                       navigator.ActiveMission()->Id};
        };
        ASSERT_EQ(active(), (Ids{0, 0, 0}));
        ASSERT_TRUE(Click("btnMaps"));
        RunFrames(1);
        for (const char* click : c.clicks) {
            ASSERT_TRUE(Click(click)) << click;
            RunFrames(1);
        }
        ASSERT_EQ(active(), c.shown);
        EXPECT_FALSE(engine::FindObjectOfType<game::MapManager>()->btnStart->interactable());
        if (c.back) {
            c.back(true);
            RunFrames(1);
            c.back(false);
        } else {
            ASSERT_TRUE(Click("btnBack"));
        }
        RunFrames(1);
        ASSERT_FALSE(engine::FindObjectOfType<game::MapManager>());
        EXPECT_EQ(active(), (Ids{0, 0, 0}));
        ASSERT_TRUE(Click("btnPlay"));
        RunFrames(1);
        EXPECT_TRUE(engine::FindObjectOfType<game::Loading>());
        EXPECT_EQ(active(), (Ids{0, 0, 0})) << "the mission play starts";
    }
}

// Survival groups are never won: play goes on with the story where it stopped, and waits
// when that place is still locked.
TEST_F(CharacterSelectionTest, PlayStartsWhereTheStoryStopped) {
    using Ids = std::array<int, 3>;
    const auto win = [](game::MissionGroups& group) {
        for (auto& mission : group.missions) {
            mission.Completed = true;
        }
        group.Completed = true;
    };
    const struct {
        const char* what;
        std::function<void(game::MapsData&)> progress;
        Ids start;
        bool play;
    } cases[] = {
        {"nothing won", [](game::MapsData&) {}, {0, 0, 0}, true},
        {"a mission won",
         [](game::MapsData& c) {
             auto& missions = c.maps[0].missionGroups[0].missions;
             missions[0].Completed = true;
             missions[1].unlock = true;
         },
         {0, 0, 1},
         true},
        {"map 0's first group won",
         [&](game::MapsData& c) {
             win(c.maps[0].missionGroups[0]);
             c.maps[0].missionGroups[1].unlock = true;
             c.maps[0].missionGroups[1].missions[0].unlock = true;
         },
         {0, 1, 0},
         true},
        {"map 0's story won, its survival group never is",
         [&](game::MapsData& c) {
             for (int g = 0; g < 2; ++g) {
                 win(c.maps[0].missionGroups[g]);
             }
             c.maps[0].Completed = true;
             c.maps[1].unlock = true;
             c.maps[1].missionGroups[0].unlock = true;
             c.maps[1].missionGroups[0].missions[0].unlock = true;
         },
         {1, 0, 0},
         true},
        {"map 0's story won and map 1 still locked (a record older than the campaign)",
         [&](game::MapsData& c) {
             for (int g = 0; g < 2; ++g) {
                 win(c.maps[0].missionGroups[g]);
             }
         },
         {1, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::SampleAssets fresh;
        assets.campaign.maps = fresh.campaign.maps;
        for (auto& map : assets.campaign.maps) {
            game::MissionGroups survival = map.missionGroups.front();
            survival.Id = 2;
            survival.modeType = game::Mode::Survival;
            map.missionGroups.push_back(survival);
        }
        Restart();
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();  // the first run's set-up, before the progress
        c.progress(assets.campaign);
        ASSERT_TRUE(Click("btnPlay"));
        RunFrames(1);
        const game::EventHandlerMaps& navigator = game::EventHandlerMaps::Instance();
        EXPECT_EQ((Ids{navigator.ActiveMap()->Id, navigator.ActiveMissionGroup()->Id,
                       navigator.ActiveMission()->Id}),
                  c.start);
        const auto play = engine::FindObjectOfType<game::CharacterSelection>()->btnPlay;
        EXPECT_TRUE(play->gameObject().activeInHierarchy()) << "an owned animal";
        EXPECT_EQ(play->interactable(), c.play);
    }
}

TEST_F(CharacterSelectionTest, TheAdvertButtonsAskForCoinsHereAndForDiamondsOnTheMapScreen) {
    OpenSelection();
    ASSERT_TRUE(game::AdsManager::Instence);
    ASSERT_TRUE(Click("btnDaimondReward"));
    EXPECT_TRUE(game::AdsManager::Instence->coins);
    EXPECT_FALSE(game::AdsManager::Instence->daimond);
    // Cleared by hand, so that the last check shows the map screen's button leaves this flag off
    // and does not find it still on from the first click.
    game::AdsManager::Instence->coins = false;
    ASSERT_TRUE(Click("btnMaps"));
    RunFrames(1);
    // Taken from the map screen itself, since the selection underneath has a button of the same
    // name and a search by name could find that one.
    engine::ui::Button& mapReward = *engine::FindObjectOfType<game::MapManager>()->btnDaimondReward;
    // The button is pressed directly and not through a click by name, so the test first checks
    // that a player could reach it.
    ASSERT_TRUE(ui().eventSystem().Reachable(mapReward));
    ASSERT_TRUE(mapReward.Press());
    EXPECT_TRUE(game::AdsManager::Instence->daimond);
    EXPECT_FALSE(game::AdsManager::Instence->coins);
}

}  // namespace
