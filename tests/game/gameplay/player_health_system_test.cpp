// PlayerHealthSystem: damage shown on the HUD, the death state and a failure handled once.

#include "game/gameplay/player_health_system.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/creature_ai/top_down_character_controller.h"
#include "tests/support/sample_gameplay.h"

namespace {

using game::PopupHandler;
using testing_support::MissionWorld;

// Calls DamagePlayer() directly, with no creature attacking, and follows a hit through to the HUD,
// the body's controller and the events. Health stops at zero, and from there the player enters its
// death state and a story mission opens the failure window with nothing paid. Health() looks the
// component up on the player that Play() has spawned, so it is called after Play().
game::PlayerHealthSystem& Health(MissionWorld& w) {
    return *w.gamePlay().player->GetComponent<game::PlayerHealthSystem>();
}

TEST(PlayerHealthSystem, DamageShowsOnTheHudAndReachesTheBody) {
    MissionWorld w;
    w.Play(0, 0, 0);
    game::PlayerHealthSystem& health = Health(w);
    EXPECT_EQ(health.StartingHealth, 100);
    int damageEvents = 0;
    health.DamageEvent.Add(&damageEvents, [&damageEvents] { ++damageEvents; });
    int bodyHit = 0;
    w.gamePlay().player->GetComponent<creature_ai::TopDownCharacterController>()->Damaged.Add(
        &bodyHit, [&bodyHit](int amount) { bodyHit = amount; });
    health.DamagePlayer(30);
    game::GamePlayUIHandler& hud = game::GamePlayUIHandler::Instance();
    EXPECT_EQ(health.CurrentHealth, 70);
    EXPECT_EQ(hud.txtHealth->text(), "70/100");
    EXPECT_EQ(hud.healthSlider->value(), 70.0f);
    EXPECT_EQ(damageEvents, 1);
    EXPECT_EQ(bodyHit, 30);
}

TEST(PlayerHealthSystem, DeathInAStoryMissionFailsItOnceAndPaysNothing) {
    MissionWorld w;
    w.Play(0, 0, 0);
    const int coins = w.gamePlay().coinManager->Coin();
    // A marker text on the object the failure window comes from. Finding it unchanged in the open
    // window shows that a story failure writes no earnings there.
    w.gamePlay().winLevelFailed->GetComponent<PopupHandler>()->txtGold->SetText("template");
    game::PlayerHealthSystem& health = Health(w);
    int deaths = 0;
    health.DeathEvent.Add(&deaths, [&deaths] { ++deaths; });
    // Thirty more than the full 100: the health must read 0 and not -30.
    health.DamagePlayer(130);
    w.Frames(1);
    EXPECT_EQ(health.CurrentHealth, 0);
    EXPECT_EQ(game::GamePlayUIHandler::Instance().txtHealth->text(), "0/100");
    EXPECT_EQ(w.gamePlay().player->GetComponent<animal_controller::AnimalController>()->state(),
              animal_controller::StateId::Death);
    const PopupHandler* window = w.Window(PopupHandler::WindowType::LevelFail);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtGold->text(), "template");
    EXPECT_EQ(engine::Time::timeScale(), PopupHandler::kSlowTimeScale);
    EXPECT_FALSE(game::GamePlayUIHandler::Instance().miniMap->activeSelf());

    health.DamagePlayer(10);  // the death steps again, the failure not
    w.Frames(1);
    // DeathEvent is raised again for a hit on the dead player, so its listeners must bear being
    // called twice.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(w.OpenWindows(), 1);
    EXPECT_EQ(w.gamePlay().coinManager->Coin(), coins);
}

}  // namespace
