// The animal selection screen's part in the menu's flow: play leaves through the loading
// window for the gameplay scene; settings opens the settings window.

#include "game/frontend/character_selection.h"

#include <gtest/gtest.h>

#include "content/menu_windows.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/frontend/loading.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/top_panel_controller.h"
#include "game/frontend/ui_manager.h"
#include "game/state/global_value.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;

class CharacterSelectionTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    void OpenSelection() {
        GlobalValue::SetFirstRun(1);
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        ASSERT_TRUE(Click("btnPlay"));
        RunFrames(1);
        ASSERT_TRUE(engine::FindObjectOfType<game::CharacterSelection>());
        EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
    }
};

TEST_F(CharacterSelectionTest, PlayLeavesThroughTheLoadingWindowForTheGameplayScene) {
    engine::SceneManager::Register(content::kGameplayScene, [] {});
    OpenSelection();
    engine::LogCapture log;
    ASSERT_TRUE(Click("btnPlay"));
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectOfType<game::Loading>());
    EXPECT_FALSE(engine::FindObjectOfType<game::CharacterSelection>());
    EXPECT_FALSE(engine::FindObjectOfType<game::TopPanelController>());
    for (int frame = 0; frame < 12 && engine::SceneManager::activeSceneName() == "MainMenu";
         ++frame) {
        RunFrames(1);
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kGameplayScene);
    int progressLines = 0;
    for (const std::string& line : log.Texts()) {
        progressLines += line.rfind("Pro :", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(progressLines, 1);
}

TEST_F(CharacterSelectionTest, SettingsReplacesTheSelectionAndItsPanel) {
    OpenSelection();
    TakeSounds();
    ASSERT_TRUE(Click("btnSettings"));
    RunFrames(1);
    EXPECT_TRUE(Shows("winSettings(Clone)"));
    EXPECT_FALSE(engine::FindObjectOfType<game::CharacterSelection>());
    EXPECT_FALSE(engine::FindObjectOfType<game::TopPanelController>());
    EXPECT_TRUE(game::UIManager::Instance().cam->activeSelf()) << "the showcase camera is on";
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::Settings);
    const auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "click/other");
}

}  // namespace
