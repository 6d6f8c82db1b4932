// The top panel: live wallet labels, the profile line, and the back button for
// every value of the screen registry.

#include "game/frontend/top_panel_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/exit_manager.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/map_manager.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/settings_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data_manager.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;
using game::Screens;

// Number of live components of type T. The tests use it to tell one panel or screen from none and
// from a doubled one.
template <class T>
std::size_t Count() {
    return engine::FindObjectsOfType<T>().size();
}

// Fixture for the panel as it appears above the selection screen. Stored values a test needs must
// be set before OpenSelection(), which starts the menu.
class TopPanelTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    // The animal selection screen with its top panel, on a device that has run before.
    game::TopPanelController& OpenSelection() {
        GlobalValue::SetFirstRun(1);
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        EXPECT_TRUE(Click("btnPlay"));
        RunFrames(1);
        // The reference holds only while this panel is open. A test that closes the panel has to
        // look up the new one or keep an engine::Ref.
        return *engine::FindObjectOfType<game::TopPanelController>();
    }
    game::CoinManager& Coins() { return *engine::FindObjectOfType<game::CoinManager>(); }
};

TEST_F(TopPanelTest, TheBackButtonFollowsTheScreenRegistry) {
    const struct {
        const char* name;
        Screens screens;
        // What is open when back is pressed, besides the panel.
        std::function<void()> prepare;
        std::size_t menus, selections, panels, settings;
        Screens after;
    } cases[] = {
        {"Splash", Screens::Splash, [] {}, 0, 1, 1, 0, Screens::Splash},
        {"Menu", Screens::Menu, [] {}, 0, 1, 1, 0, Screens::Menu},
        {"Settings: the window closes, the registry says the selection", Screens::Settings,
         [] {
             engine::Instantiate(
                 *engine::FindObjectOfType<game::CharacterSelection>()->winSettings);
         },
         0, 1, 1, 0, Screens::CharacterSelection},
        {"CharacterSelection: back to the main menu", Screens::CharacterSelection, [] {}, 1, 0, 0,
         0, Screens::Menu},
        // The map screen stands in for the selection, which it closed.
        {"MapSelection: the selection again under the same panel", Screens::MapSelection,
         [] { engine::FindObjectOfType<game::CharacterSelection>()->Dispose(); }, 0, 1, 1, 0,
         Screens::CharacterSelection},
        {"MissionGroups", Screens::MissionGroups,
         [] { engine::FindObjectOfType<game::CharacterSelection>()->Dispose(); }, 0, 1, 1, 0,
         Screens::CharacterSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        game::TopPanelController& panel = OpenSelection();
        const engine::Ref<game::TopPanelController> before = panel;
        c.prepare();
        RunFrames(1);
        game::ScreenManager::Instance().screens = c.screens;
        TakeSounds();
        if (c.screens == Screens::Settings) {
            // The settings window covers the panel, so no pointer reaches its back button.
            ASSERT_TRUE(before->btnBack->Press());
        } else {
            ASSERT_TRUE(Click("btnBack"));
        }
        RunFrames(2);
        EXPECT_EQ(Count<game::MainMenu>(), c.menus);
        EXPECT_EQ(Count<game::CharacterSelection>(), c.selections);
        EXPECT_EQ(Count<game::TopPanelController>(), c.panels);
        EXPECT_EQ(Count<game::SettingsManager>(), c.settings);
        EXPECT_EQ(game::ScreenManager::Instance().screens, c.after);
        EXPECT_EQ(static_cast<bool>(game::UIManager::Instance().Character), c.menus == 1)
            << "the model comes with the main menu";
        if (c.panels == 1) {
            EXPECT_TRUE(before) << "the panel that was there stays";
            Coins().SetCoin(321);
            EXPECT_EQ(before->txtCoins->text(), "321") << "still bound to the wallet";
        }
        const auto sounds = TakeSounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0].clip, "click/other");
    }
}

// The back key, whichever the player has, works the visible back button once per press.
TEST_F(TopPanelTest, TheBackKeyPressesTheVisibleBackButtonOncePerPress) {
    using engine::GamepadButton;
    using engine::Input;
    const struct {
        const char* what;
        std::function<void(bool)> hold;
    } keys[] = {
        {"escape", [](bool d) { Input::SetKey(engine::KeyCode::Escape, d); }},
        {"the pad's B", [](bool d) { Input::SetGamepadButton(GamepadButton::B, d); }},
        {"the pad's Start", [](bool d) { Input::SetGamepadButton(GamepadButton::Start, d); }},
    };
    const struct {
        const char* what;
        const char* open;  // clicked on the selection screen first; none: the selection itself
        std::size_t menus, selections, maps;
        Screens after;
    } screens[] = {
        {"the selection: the main menu, and no exit dialog", nullptr, 1, 0, 0, Screens::Menu},
        {"the map screen: the selection under it, and no further", "btnMaps", 0, 1, 0,
         Screens::CharacterSelection},
    };
    for (const auto& key : keys) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string(key.what) + " on " + screen.what);
            Restart();
            Input::SetGamepadConnected(true);
            OpenSelection();
            if (screen.open) {
                ASSERT_TRUE(Click(screen.open));
                RunFrames(1);
            }
            TakeSounds();
            key.hold(true);
            RunFrames(4);  // held: the one press acts once
            EXPECT_EQ(Count<game::MainMenu>(), screen.menus);
            EXPECT_EQ(Count<game::CharacterSelection>(), screen.selections);
            EXPECT_EQ(Count<game::MapManager>(), screen.maps);
            EXPECT_EQ(Count<game::ExitManager>(), 0u);
            EXPECT_EQ(game::ScreenManager::Instance().screens, screen.after);
            const auto sounds = TakeSounds();
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds[0].clip, "click/other") << "the button's own click";
            key.hold(false);
            RunFrames(1);
            EXPECT_EQ(Count<game::ExitManager>(), 0u);

            // The next press is a press of its own: one step further back.
            key.hold(true);
            RunFrames(2);
            key.hold(false);
            RunFrames(1);
            EXPECT_EQ(Count<game::ExitManager>(), screen.menus) << "the main menu's exit dialog";
            EXPECT_EQ(Count<game::MainMenu>(), 1u);
        }
    }
}

TEST_F(TopPanelTest, WalletLabelsChangeInsideTheSetterAndOnlyTheOpenPanelListens) {
    GlobalValue::SetTotalCoins(1000);
    GlobalValue::SetTotalDiamonds(40);
    game::TopPanelController& panel = OpenSelection();
    EXPECT_EQ(panel.txtCoins->text(), "1000");
    EXPECT_EQ(panel.txtDiamonds->text(), "40");
    // A buy of 300: the label shows the new total before the setter returns.
    std::string seenInside;
    // This listener joins after the panel's own and reads the label during the same notification.
    // From 1000 coins, SetCoin(700) must have put "700" on the label by then.
    Coins().CoinChanged.Add(&seenInside, [&](int) { seenInside = panel.txtCoins->text(); });
    Coins().SetCoin(Coins().Coin() - 300);
    EXPECT_EQ(seenInside, "700");
    // Taken off again because it refers to a local variable, and because the listener count below
    // should see the panel alone.
    Coins().CoinChanged.Remove(&seenInside);
    engine::FindObjectOfType<game::DiamondManager>()->SetDiamond(39);
    EXPECT_EQ(panel.txtDiamonds->text(), "39");

    // Back to the main menu and into the selection again: one panel, one listener.
    ASSERT_TRUE(Click("btnBack"));
    RunFrames(2);
    ASSERT_TRUE(Click("btnPlay"));
    RunFrames(1);
    ASSERT_EQ(Count<game::TopPanelController>(), 1u);
    // Two panels have been opened by now. Had the first one kept listening, the count would be 2.
    EXPECT_EQ(Coins().CoinChanged.size(), 1u) << "the closed panel let go of the wallet";
    Coins().SetCoin(50);
    // Looked up anew, since the panel reference from the start of the test belongs to the closed
    // panel.
    EXPECT_EQ(engine::FindObjectOfType<game::TopPanelController>()->txtCoins->text(), "50");
}

TEST_F(TopPanelTest, TheProfileLineShowsTheAnimalAndTheExperience) {
    // Index 1 of the catalogue is the animal selected on the next line. Its portrait is set before
    // the menu starts, so the panel finds it when it opens.
    assets.catalogue.characters[1].characterShownSprite = "portraits/cheetah";
    GlobalValue::SetCurrentPlayer(1);
    game::TopPanelController& panel = OpenSelection();
    EXPECT_EQ(panel.txtPlayerName->text(), "Cheetah");
    EXPECT_EQ(panel.imgPlayerProfile->sprite(), "portraits/cheetah");
    // The last case raises the maximum from 400 to 1200. If the value were set first, 900 would be
    // cut to the old 400.
    const struct {
        int current, required;
        const char* text;
    } cases[] = {{150, 400, "150/400"}, {0, 400, "0/400"}, {900, 1200, "900/1200"}};
    for (const auto& c : cases) {
        game::Player& player = game::PlayerDataManager::Instance().playerData->player;
        player.currentXP = c.current;
        player.requiredXP = c.required;
        // The fields above are plain data and notify nobody, so the panel has to be told to read
        // them again.
        panel.GetProfileData();
        EXPECT_EQ(panel.txtLevelUpRequiredScore->text(), c.text);
        EXPECT_FLOAT_EQ(panel.scoreSlider->maxValue(), static_cast<float>(c.required));
        EXPECT_FLOAT_EQ(panel.scoreSlider->value(), static_cast<float>(c.current))
            << "the maximum is set first, so the old one does not clip the value";
    }
}

}  // namespace
