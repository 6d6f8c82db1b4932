// The settings window: volumes, quality, the display, the camera and the language applied and
// stored at once, and the controls page's rebinding, reached from the animal selection screen
// of the menu as it ships.

#include "game/frontend/settings_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/state/global_value.h"
#include "game/state/settings_store.h"
#include "tests/support/menu_device.h"
#include "tests/support/shipped_content.h"

namespace {

using game::GlobalValue;

class SettingsManagerTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    SettingsManagerTest() {
        store.Load(world.dataFolder(), testing_support::ShippedOptions().defaults);
        game::SettingsStore::Use(&store);
    }
    ~SettingsManagerTest() override { game::SettingsStore::Use(nullptr); }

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
    // A key tapped for one frame, as a player presses it.
    void Tap(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        RunFrames(1);
        engine::Input::SetKey(key, false);
        RunFrames(1);
    }
    const game::BoundAction& Bound(const char* action) { return *store.Binding(action); }

    game::SettingsStore store;
};

// There are three levels, 0 to 2, so next leads from 2 to 0 and previous from 0 to 2. The previous
// button logs the cursor as it was before the move: from stored 0 it notes " is click 0" and ends
// at level 2.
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
        // Drops the music and the clicks that led to this window, leaving only the quality
        // button's sound to be counted.
        TakeSounds();
        ASSERT_TRUE(Click(c.button));
        // The store, the engine and the marker are checked before another frame runs, so the click
        // itself must have changed all three.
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
    // Two different volumes, so that a mix-up of music and effects would be seen in the sliders,
    // the source and the log.
    Store(1, 0.3f, 0.8f);
    // Must exist before Open(), as the volume lines expected below are written while the window
    // opens.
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

// Both volumes start at 1, so each change below is visible. No frame runs between moving a slider
// and checking its effect.
TEST_F(SettingsManagerTest, SlidersApplyAndStoreAtOnce) {
    Store(0);
    game::SettingsManager& settings = Open();
    // Zero is the edge case: it has to be stored and later applied as a real volume, not taken for
    // a missing setting.
    settings.MusicSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f) << "silenced at once";
    EXPECT_FLOAT_EQ(GlobalValue::BgVolume(), 0.0f);
    settings.ClikSoundSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(GlobalValue::SoundVolume(), 0.5f);
    // Clears the earlier sounds, which were played at the old volume of 1.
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

TEST_F(SettingsManagerTest, TheDisplayCameraAndLanguageStepThroughTheirChoicesAtOnce) {
    Store(0);
    game::SettingsManager& settings = Open();
    EXPECT_EQ(settings.txtWindowMode->text(), "Windowed");
    EXPECT_EQ(settings.txtResolution->text(), "1280 x 720");
    EXPECT_EQ(settings.txtUiScale->text(), "100 %");
    const struct {
        const char* button;
        std::function<bool(const game::Settings&)> stored;
        engine::Ref<engine::ui::Text> game::SettingsManager::*label;
        const char* shown;
    } cases[] = {
        {"btnPreviousWindowMode",  // from the first choice round to the last
         [](const game::Settings& s) { return s.windowMode == game::WindowMode::Fullscreen; },
         &game::SettingsManager::txtWindowMode, "Full screen"},
        {"btnNextResolution",
         [](const game::Settings& s) { return s.resolution == glm::ivec2(1366, 768); },
         &game::SettingsManager::txtResolution, "1366 x 768"},
        {"btnVsync", [](const game::Settings& s) { return !s.vsync; },
         &game::SettingsManager::txtVsync, "Off"},
        {"btnNextUiScale", [](const game::Settings& s) { return s.uiScale == 1.1f; },
         &game::SettingsManager::txtUiScale, "110 %"},
        {"btnPreviousSensitivity",
         [](const game::Settings& s) { return s.cameraSensitivity == 0.75f; },
         &game::SettingsManager::txtSensitivity, "0.75x"},
        {"btnInvertCamera", [](const game::Settings& s) { return s.invertCamera; },
         &game::SettingsManager::txtInvertCamera, "On"},
        {"btnNextLanguage", [](const game::Settings& s) { return s.language == "pseudo"; },
         &game::SettingsManager::txtLanguage, "Pseudo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(c.stored(store.values()));
        EXPECT_EQ((settings.*c.label)->text(), c.shown);
    }
    EXPECT_FLOAT_EQ(ui().userScale(), 1.1f) << "the UI scale applies at once";
    EXPECT_FLOAT_EQ(engine::ui::FindCanvas(settings.gameObject())->scaleFactor(), 2 / 3.0f)
        << "but not to this window, which stays on the screen to undo it";
    game::SettingsStore reread;
    reread.Load(world.dataFolder(), store.defaults());
    EXPECT_EQ(reread.values(), store.values()) << "every change is in settings.json";
}

TEST_F(SettingsManagerTest, ASlotWaitsForTheNextKeyRefusesATakenOneAndResetRestoresAll) {
    using engine::KeyCode;
    Store(0);
    game::SettingsManager& settings = Open();
    ASSERT_TRUE(Click("btnTabControls"));
    RunFrames(1);
    ASSERT_EQ(settings.bindingRows.size(), store.values().bindings.size());
    EXPECT_EQ(settings.bindingRows[0].txtAction->text(), "Forward");
    EXPECT_EQ(settings.bindingRows[0].slots[0]->text(), "W");
    EXPECT_EQ(settings.bindingRows[0].slots[2]->text(), "D-Pad Up");

    ASSERT_TRUE(Click("btnKey0"));  // the first row's
    EXPECT_TRUE(settings.capturing());
    EXPECT_EQ(settings.bindingRows[0].slots[0]->text(), "Press a key...");
    Tap(KeyCode::I);
    EXPECT_FALSE(settings.capturing());
    EXPECT_EQ(Bound("forward").keys[0], KeyCode::I);
    EXPECT_EQ(settings.bindingRows[0].slots[0]->text(), "I");
    EXPECT_TRUE(engine::Input::GetActionBinding("forward")->keys.front() == KeyCode::I);

    const struct {
        int row, slot;
        std::function<void()> press;
        const char* notice;
        std::function<bool()> unchanged;
    } refusals[] = {
        {5, 1, [this] { Tap(KeyCode::I); }, "I is already bound to Forward",
         [this] { return !Bound("attack").keys[1]; }},
        {6, 2,
         [this] {
             engine::Input::SetGamepadConnected(true);
             engine::Input::SetGamepadButton(engine::GamepadButton::Y, true);
             RunFrames(1);
             engine::Input::SetGamepadButton(engine::GamepadButton::Y, false);
             RunFrames(1);
         },
         "Y is already bound to Skill 2",
         [this] { return Bound("skill1").button == engine::GamepadButton::X; }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.notice);
        settings.Capture(r.row, r.slot);
        r.press();
        EXPECT_FALSE(settings.capturing());
        EXPECT_EQ(settings.txtBindingNotice->text(), r.notice);
        EXPECT_TRUE(r.unchanged());
    }

    // Backspace clears a slot; the back key only stops waiting, and the window stays.
    settings.Capture(0, 1);
    Tap(KeyCode::Backspace);
    EXPECT_EQ(Bound("forward").keys[1], std::nullopt);
    EXPECT_EQ(settings.bindingRows[0].slots[1]->text(), "-");
    settings.Capture(1, 0);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(settings.capturing());
    EXPECT_TRUE(engine::FindObjectOfType<game::SettingsManager>());
    EXPECT_EQ(Bound("back").keys[0], KeyCode::S);

    ASSERT_TRUE(Click("btnResetBindings"));
    EXPECT_EQ(store.values().bindings, store.defaults().bindings);
    EXPECT_EQ(settings.bindingRows[0].slots[0]->text(), "W");
    EXPECT_TRUE(engine::Input::GetActionBinding("forward")->keys.front() == KeyCode::W);
}

}  // namespace
