// The settings window: volumes and quality applied and stored at once, reached
// from the animal selection screen of the menu as it ships.

#include "game/frontend/settings_manager.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/state/global_value.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;

class SettingsManagerTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    // A device that has run before, with these settings stored.
    void Store(int quality, float music = 1.0f, float effects = 1.0f) {
        GlobalValue::SetFirstRun(1);
        GlobalValue::SetPrivacypoilcy(1);
        GlobalValue::SetSelectQuality(quality);
        GlobalValue::SetBgVolume(music);
        GlobalValue::SetSoundVolume(effects);
    }
    game::SettingsManager& Open() {
        StartMenu();
        EXPECT_TRUE(Click("btnPlay"));
        RunFrames(1);
        EXPECT_TRUE(Click("btnSettings"));
        RunFrames(1);
        const auto settings = engine::FindObjectOfType<game::SettingsManager>();
        EXPECT_TRUE(settings);
        return *settings;
    }
    // The levels whose marker shows.
    std::vector<int> Markers(const game::SettingsManager& settings) const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < settings.selectedQuality.size(); ++i) {
            if (settings.selectedQuality[i]->activeInHierarchy()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    engine::audio::AudioSource& Music() { return *game::SoundManager::Instence->Music; }
};

TEST_F(SettingsManagerTest, TheQualityCursorStartsAtTheStoredLevelAndWrapsBothWays) {
    const struct {
        int stored;
        const char* button;
        int level;
        const char* logged;  // the previous button's note of the cursor
    } cases[] = {
        {0, "btnNextQuality", 1, nullptr},
        {1, "btnNextQuality", 2, nullptr},
        {2, "btnNextQuality", 0, nullptr},
        {0, "btnPreviousQuality", 2, " is click 0"},
        {2, "btnPreviousQuality", 1, " is click 2"},
        {1, "btnPreviousQuality", 0, " is click 1"},
        // Only this window writes the level; an edited store opens at level 0.
        {7, "btnNextQuality", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        Restart();
        Store(c.stored);
        game::SettingsManager& settings = Open();
        engine::LogCapture log;
        TakeSounds();
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(GlobalValue::SelectQuality(), c.level);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Markers(settings), std::vector<int>{c.level});
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Texts());
        }
        RunFrames(1);
        const auto sounds = TakeSounds();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "click/other");
    }
}

TEST_F(SettingsManagerTest, OpeningShowsAndAppliesWhatIsStored) {
    Store(1, 0.3f, 0.8f);
    engine::LogCapture log;
    game::SettingsManager& settings = Open();
    EXPECT_EQ(Markers(settings), std::vector<int>{1});
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::Settings);
    EXPECT_FLOAT_EQ(settings.MusicSlider->value(), 0.3f) << "the sliders show the stored volumes";
    EXPECT_FLOAT_EQ(settings.ClikSoundSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
    EXPECT_TRUE(log.Contains(" is BGvolium 0.3"));
    EXPECT_TRUE(log.Contains(" is sound 0.8"));
}

TEST_F(SettingsManagerTest, SlidersApplyAndStoreAtOnce) {
    Store(0);
    game::SettingsManager& settings = Open();
    settings.MusicSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f) << "silenced at once";
    EXPECT_FLOAT_EQ(GlobalValue::BgVolume(), 0.0f);
    settings.ClikSoundSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(GlobalValue::SoundVolume(), 0.5f);
    TakeSounds();
    ASSERT_TRUE(Click("btnNextQuality"));
    RunFrames(1);
    const auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f) << "the next click plays at the new volume";

    ASSERT_TRUE(Click("btnBack"));
    RunFrames(1);
    EXPECT_FALSE(engine::FindObjectOfType<game::SettingsManager>());
    EXPECT_TRUE(Shows("CharacterSelection(Clone)"));
    EXPECT_TRUE(Shows("winTopPanel(Clone)")) << "back to the selection with its top panel";
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
    ASSERT_TRUE(Click("btnSettings"));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f) << "reopening applies the stored 0 again";
}

TEST_F(SettingsManagerTest, TheBackKeyIsItsBackButtonOncePerPress) {
    Store(0);
    Open();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    RunFrames(4);
    EXPECT_FALSE(engine::FindObjectOfType<game::SettingsManager>());
    EXPECT_TRUE(Shows("CharacterSelection(Clone)")) << "held, it goes back one screen only";
    EXPECT_TRUE(Shows("winTopPanel(Clone)"));
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::CharacterSelection);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    RunFrames(1);
    EXPECT_TRUE(Shows("CharacterSelection(Clone)"));
}

}  // namespace
