// The main menu, its privacy panel and the exit dialog, on the menu scene as it ships.

#include "game/frontend/main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/frontend/exit_manager.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/global_value.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;

// Fixture for tests that drive the menu through its own buttons. Stored values survive Restart(),
// as the accept test shows, so a test writes the values it depends on before StartMenu() and never
// counts on a restart to clear them.
class MainMenuTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    // Counts the live dialogs rather than asking whether one shows, so a second dialog stacked on
    // the first is noticed.
    std::size_t ExitDialogs() const {
        return engine::FindObjectsOfType<game::ExitManager>().size();
    }
    // The key stays in the given state until the next call, so RunFrames(5) after HoldEscape(true)
    // sees it down in all five frames.
    void HoldEscape(bool down) { engine::Input::SetKey(engine::KeyCode::Escape, down); }
    // The quit writes the profile back: taken off the disk, it is there again after a quit.
    void RemoveProfileFile() { std::filesystem::remove(world.dataFolder() / "saveload.json"); }
    // Tells something about a quit only after RemoveProfileFile(), since a file from an earlier
    // save would answer true as well.
    bool ProfileFileExists() const {
        return std::filesystem::exists(world.dataFolder() / "saveload.json");
    }
};

// The stored 2 separates a test for exactly 1 from a test for any value but 0: it still has to
// show the notice.
TEST_F(MainMenuTest, ThePrivacyPanelShowsUntilTheFlagIsExactlyOne) {
    const struct {
        int stored;
        bool shown;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets a fresh start, because the panel is judged by the flag stored when the
        // menu starts.
        Restart();
        GlobalValue::SetFirstRun(1);
        GlobalValue::SetPrivacypoilcy(c.stored);
        StartMenu();
        EXPECT_EQ(Shows("Privacypolicy"), c.shown);
        // The notice covers the menu: play cannot be pressed past it.
        EXPECT_EQ(Click("btnPlay"), !c.shown);
    }
}

TEST_F(MainMenuTest, AcceptingHidesTheNoticeForGoodAndDecliningQuits) {
    StartMenu();
    ASSERT_TRUE(Shows("Privacypolicy"));
    ASSERT_TRUE(Click("btnAccept"));
    EXPECT_FALSE(Shows("Privacypolicy"));
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 1);
    Restart();
    StartMenu();
    EXPECT_FALSE(Shows("Privacypolicy"));

    // Puts the flag back so that there is a notice to decline. It is written before the restart
    // and must outlive it.
    GlobalValue::SetPrivacypoilcy(0);
    Restart();
    StartMenu();
    // Removed after the menu has started, so that nothing written during the start can pass for
    // the save made by the quit.
    RemoveProfileFile();
    ASSERT_TRUE(Click("btnDecline"));
    RunFrames(1);
    EXPECT_TRUE(world.engine().quitRequested());
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 0) << "asked again at the next start";
    EXPECT_TRUE(ProfileFileExists()) << "the quit saves as every quit does";
}

// Follows the dialog through opening, No, opening again and Yes. The notice is accepted first, as
// it would cover the menu and its exit button.
TEST_F(MainMenuTest, AHeldBackKeyOpensOneDialogAndNoLetsItOpenAgain) {
    StartMenu();
    ASSERT_TRUE(Click("btnAccept"));
    HoldEscape(true);
    // If each frame with the key down opened a dialog, five would be counted here.
    RunFrames(5);
    EXPECT_EQ(ExitDialogs(), 1u);
    EXPECT_TRUE(game::MainMenu::isExit);
    HoldEscape(false);
    RunFrames(1);
    EXPECT_FALSE(Click("btnPlay")) << "the dialog covers the menu";

    // Empties the record of the music and earlier clicks, so the single sound expected below can
    // only come from btnNo.
    TakeSounds();
    ASSERT_TRUE(Click("btnNo"));
    RunFrames(1);
    EXPECT_EQ(ExitDialogs(), 0u);
    EXPECT_FALSE(game::MainMenu::isExit);
    const auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "click/other");

    ASSERT_TRUE(Click("btnExit"));
    RunFrames(1);
    EXPECT_EQ(ExitDialogs(), 1u) << "the exit button opens it as well";
    RemoveProfileFile();
    ASSERT_TRUE(Click("btnYes"));
    RunFrames(1);
    EXPECT_TRUE(world.engine().quitRequested());
    EXPECT_TRUE(ProfileFileExists()) << "the quit saved";
}

TEST_F(MainMenuTest, TheGamepadsBackButtonsHoldTheBackKeyToo) {
    for (const auto button : {engine::GamepadButton::B, engine::GamepadButton::Start}) {
        SCOPED_TRACE(static_cast<int>(button));
        Restart();
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        engine::Input::SetGamepadConnected(true);
        engine::Input::SetGamepadButton(button, true);
        RunFrames(3);
        EXPECT_EQ(ExitDialogs(), 1u);
        engine::Input::SetGamepadButton(button, false);
    }
}

TEST_F(MainMenuTest, TotalsAreReadWhenTheMenuStartsAndNotFollowed) {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetTotalCoins(1234);
    GlobalValue::SetTotalDiamonds(56);
    StartMenu();
    const auto menu = engine::FindObjectOfType<game::MainMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->CoinText->text(), "1234");
    EXPECT_EQ(menu->DiamondsText->text(), "56");
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::Menu);
    // The wallet changes while the menu is open, yet the label must keep the 1234 it read at the
    // start.
    engine::FindObjectOfType<game::CoinManager>()->SetCoin(2000);
    RunFrames(1);
    EXPECT_EQ(menu->CoinText->text(), "1234");
}

// The model, its camera and the menu belong together: all three are there before play is pressed,
// and afterwards the menu and model are gone and the camera is off.
TEST_F(MainMenuTest, PlayOpensThePanelAndTheSelectionAndClosesTheMenuWithItsModel) {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetPrivacypoilcy(1);
    GlobalValue::SetCurrentPlayer(2);
    StartMenu();
    game::UIManager& builder = game::UIManager::Instance();
    ASSERT_TRUE(builder.Character);
    EXPECT_EQ(builder.Character->name(), "Leopard(Clone)") << "model 2 of the catalogue";
    // Compares the objects themselves, so a model placed under another parent of the same name
    // would fail.
    EXPECT_EQ(builder.Character->transform().parent().get(), builder.loc.get());
    EXPECT_TRUE(builder.cam->activeSelf());

    TakeSounds();
    ASSERT_TRUE(Click("btnPlay"));
    RunFrames(1);
    EXPECT_FALSE(engine::FindObjectOfType<game::MainMenu>());
    // The builder outlives the menu. Its reference tests false once the model it pointed to has
    // been destroyed.
    EXPECT_FALSE(builder.Character) << "the model goes with the menu";
    EXPECT_TRUE(Shows("winTopPanel(Clone)"));
    EXPECT_TRUE(Shows("CharacterSelection(Clone)"));
    EXPECT_FALSE(builder.cam->activeSelf());
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
    const auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "click/play");
}

}  // namespace
