// GamePlayUIHandler: the profile as the mission began, and one balance that follows the
// payments and is kept once the player leaves.

#include "game/gameplay/game_play_ui_handler.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/state/coin_manager.h"
#include "game/state/global_value.h"
#include "tests/support/sample_gameplay.h"

namespace {

using game::PopupHandler;
using testing_support::MissionWorld;

TEST(GamePlayUIHandler, ShowsTheProfileAsTheMissionBegan) {
    MissionWorld w;
    w.Play(0, 0, 0);  // the first run has set the profile up
    w.assets.profile.player.playerLevel = 3;
    w.assets.profile.player.currentXP = 120;
    w.assets.profile.player.requiredXP = 400;
    engine::SceneManager::LoadScene(content::kGameplayScene);
    w.Frames(2);
    game::GamePlayUIHandler& hud = game::GamePlayUIHandler::Instance();
    EXPECT_EQ(hud.txtPlayerLevel->text(), "LEVEL 3");
    EXPECT_EQ(hud.txtnextLevel->text(), "120/400");
    EXPECT_EQ(hud.nextLevelSlider->value(), 120.0f);
    EXPECT_EQ(hud.nextLevelSlider->maxValue(), 400.0f);
    EXPECT_EQ(hud.txtPlayerName->text(), "Lion");
    EXPECT_EQ(hud.txtHealth->text(), "100/100");
}

TEST(GamePlayUIHandler, TheBalanceFollowsTheWinAndNoEarnedCoinIsLostAtHome) {
    MissionWorld w;
    w.Play(0, 0, 0);
    game::GamePlayUIHandler& hud = game::GamePlayUIHandler::Instance();
    EXPECT_EQ(hud.txtCoins->text(), "200");
    EXPECT_EQ(hud.coinManager, w.gamePlay().coinManager);
    w.CloseBriefing();
    w.Kill(*w.Creatures().front());
    w.Wait(3.1f);
    EXPECT_EQ(hud.txtCoins->text(), "300");
    EXPECT_EQ(hud.txtDiamonds->text(), "50");  // mission 0 pays no diamond

    w.Press(*w.Window(PopupHandler::WindowType::LevelUp)->btnHome);
    w.Frames(1);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    auto wallets = engine::FindObjectsOfType<game::CoinManager>();
    ASSERT_EQ(wallets.size(), 1u);
    EXPECT_EQ(wallets[0]->Coin(), 300);
    wallets[0]->SetCoin(wallets[0]->Coin() - 120);  // a purchase in the menu
    EXPECT_EQ(game::GlobalValue::TotalCoins(), 180);
}

}  // namespace
