// PopupHandler: the time scale of each window and where each button leads, with the
// survival earnings paid once however the run is left, and the pause key.

#include "game/gameplay/popup_handler.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "game/campaign/event_handler_maps.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/gameplay/player_health_system.h"
#include "tests/support/sample_gameplay.h"

namespace {

using game::PopupHandler;
using testing_support::MissionWorld;

// Opens the pause, failure and success windows, presses their buttons and checks the time scale,
// the scene and the balance that follow. Pause and resume keep the running mission, while Home,
// Restart and Next load a scene, so pending survival earnings have to be settled on the way out.
// Pause() clicks as the HUD does and runs a frame before it looks for the window.
PopupHandler& Pause(MissionWorld& w) {
    game::GamePlayUIHandler::Instance().OnPauseClick();
    w.Frames(1);
    return *w.Window(PopupHandler::WindowType::Pause);
}

TEST(PopupHandler, PauseSlowsTheGameAndResumeGoesOnWhereItWas) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    // The window shows the pending earnings, not the stored balance, so a number set here must
    // appear in it.
    w.gamePlay().Gold = 42;
    PopupHandler& window = Pause(w);
    EXPECT_EQ(window.txtGold->text(), "42");
    EXPECT_EQ(engine::Time::timeScale(), PopupHandler::kSlowTimeScale);
    EXPECT_FALSE(w.Window(PopupHandler::WindowType::Pause)->btnSkip);  // a window without one works
    w.Press(*window.btnResume);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(w.OpenWindows(), 0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kGameplayScene);
    // The target is still there, so resuming has not reloaded the mission; a reload would have
    // gone back to the briefing, where no creature exists yet.
    EXPECT_EQ(w.Creatures().size(), 1u);
}

// The pause key works the pause button, then the pause window's resume, once a press: never
// under the briefing or a result window, which cover the button.
TEST(PopupHandler, ThePauseKeyPausesAndResumesTheHunt) {
    using engine::Input;
    const struct {
        const char* what;
        std::function<void(bool)> hold;
    } keys[] = {
        {"escape", [](bool d) { Input::SetKey(engine::KeyCode::Escape, d); }},
        {"the pad's B", [](bool d) { Input::SetGamepadButton(engine::GamepadButton::B, d); }},
        {"the pad's Start",
         [](bool d) { Input::SetGamepadButton(engine::GamepadButton::Start, d); }},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.what);
        MissionWorld w;
        engine::ui::UiModule::Install();
        Input::SetGamepadConnected(true);
        const auto press = [&](int frames) {
            key.hold(true);
            w.Frames(frames);
            key.hold(false);
            w.Frames(1);
        };
        w.Play(0, 0, 0);
        press(1);
        EXPECT_EQ(w.OpenWindows(), 0) << "the briefing covers the pause button";
        w.CloseBriefing();

        press(3);
        ASSERT_NE(w.Window(PopupHandler::WindowType::Pause), nullptr) << "held, it paused once";
        EXPECT_EQ(w.OpenWindows(), 1);
        EXPECT_EQ(engine::Time::timeScale(), PopupHandler::kSlowTimeScale);
        press(3);
        EXPECT_EQ(w.OpenWindows(), 0) << "the same key resumes, and held, only that";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        Input::SetKey(engine::KeyCode::P, true);  // P is the spawn-by-ID tool's pause only
        w.Frames(1);
        Input::SetKey(engine::KeyCode::P, false);
        EXPECT_EQ(w.OpenWindows(), 0);

        w.Kill(*w.Creatures().front());
        w.Wait(3.1f);
        ASSERT_NE(w.Window(PopupHandler::WindowType::LevelUp), nullptr);
        press(1);
        EXPECT_EQ(w.OpenWindows(), 1) << "the result window stays, no pause over it";
    }
}

TEST(PopupHandler, SurvivalEarningsArePaidOnceHoweverTheRunIsLeft) {
    struct Case {
        const char* what;
        bool die;
        const char* button;  // of the window that is open then
        int wantCoins;       // paid on top of the starting 200
    };
    // Two kills earn 2 × 50 = 100 gold and 2 × 40 = 80 experience. After a death both buttons must
    // end at 300 coins, not 400; from the pause window Home pays the same, and Restart gives the
    // earnings up.
    const Case cases[] = {
        {"death, then home", true, "btnHome", 100},
        {"death, then restart", true, "btnRetart", 100},
        {"pause, then home", false, "btnHome", 100},
        {"pause, then restart", false, "btnRetart", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionWorld w;
        w.assets.campaign.maps[0].missionGroups[1].modeType = game::Mode::Survival;
        w.Play(0, 1, 0);
        w.CloseBriefing();
        w.Kill(*w.Creatures().front());
        w.Kill(w.SpawnExtra(game::Animaltype::Zebra));
        PopupHandler* window = nullptr;
        if (c.die) {
            w.gamePlay().player->GetComponent<game::PlayerHealthSystem>()->DamagePlayer(500);
            w.Frames(1);
            window = w.Window(PopupHandler::WindowType::LevelFail);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->txtGold->text(), "100");
            EXPECT_EQ(window->txtDiamond->text(), "0");
            EXPECT_EQ(window->txtKills->text(), "2");
            EXPECT_EQ(window->txtReward->text(), "80");
        } else {
            window = &Pause(w);
        }
        // A std::string, so that the comparisons below look at the text and not at pointers.
        const std::string button = c.button;
        w.Press(button == "btnHome" ? *window->btnHome : *window->btnRetart);
        w.Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(engine::SceneManager::activeSceneName(),
                  button == "btnHome" ? "MainMenu" : content::kGameplayScene);
        // Looked up in the scene now loaded, since the Home cases end in the main menu instead of
        // the gameplay scene.
        EXPECT_EQ(engine::FindObjectOfType<game::CoinManager>()->Coin(), 200 + c.wantCoins);
        EXPECT_EQ(w.assets.profile.player.currentXP, c.wantCoins == 0 ? 0 : 80);
    }
}

TEST(PopupHandler, NextLoadsTheGameplaySceneByItsBuildIndex) {
    MissionWorld w;
    w.Play(0, 0, 0);
    w.CloseBriefing();
    w.Kill(*w.Creatures().front());
    w.Wait(3.1f);
    w.Press(*w.Window(PopupHandler::WindowType::LevelUp)->btnNext);
    w.Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneBuildIndex(), 2);
    EXPECT_TRUE(game::EventHandlerMaps::Instance().isGamePlay);
    EXPECT_EQ(w.gamePlay().ActiveMission()->Id, 1);
}

}  // namespace
