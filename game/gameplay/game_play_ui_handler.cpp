#include "game/gameplay/game_play_ui_handler.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "game/common/screen_widgets.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/pause_key.h"
#include "game/gameplay/popup_handler.h"
#include "game/state/player_data_manager.h"

namespace game {
using namespace screen_widgets;

void GamePlayUIHandler::Start() {
    // The wallets GamePlay pays into: one balance, and labels that follow it.
    GamePlay& gamePlay = GamePlay::Instance();
    coinManager = gamePlay.coinManager;
    diamondManager = gamePlay.diamondManager;
    if (coinManager) {
        UpdateCoins(coinManager->Coin());
        coinManager->CoinChanged.Add(this, &GamePlayUIHandler::UpdateCoins);
    }
    if (diamondManager) {
        UpdateDiamonds(diamondManager->Diamond());
        diamondManager->DiamondChanged.Add(this, &GamePlayUIHandler::UpdateDiamonds);
    }
    const int maxHealth = PlayerDataManager::Instance().playerData->player.maxHealth;
    UpdateHealth(maxHealth, maxHealth);
    Bind(btnPause, this, &GamePlayUIHandler::OnPauseClick);
    GetProfileData();
    engine::Application::focusChanged().Add(this, &GamePlayUIHandler::OnFocusChanged);
}

void GamePlayUIHandler::OnFocusChanged(bool focused) {
    if (!focused) {
        PressIfReachable(btnPause);
    }
}

void GamePlayUIHandler::Update() {
    // Not while a window covers the button: the pause window resumes on the same key.
    PressOnBackKey(btnPause, PauseKey());
}

void GamePlayUIHandler::OnDestroy() {
    engine::Application::focusChanged().Remove(this, &GamePlayUIHandler::OnFocusChanged);
    if (coinManager) {
        coinManager->CoinChanged.Remove(this, &GamePlayUIHandler::UpdateCoins);
    }
    if (diamondManager) {
        diamondManager->DiamondChanged.Remove(this, &GamePlayUIHandler::UpdateDiamonds);
    }
    Dispose();
}

void GamePlayUIHandler::UpdateCoins(int coin) {
    Write(txtCoins, std::to_string(coin));
}

void GamePlayUIHandler::UpdateDiamonds(int diamond) {
    Write(txtDiamonds, std::to_string(diamond));
}

void GamePlayUIHandler::UpdateHealth(int val, int totalval) {
    if (healthSlider) {
        healthSlider->SetValue(static_cast<float>(val));
    }
    Write(txtHealth,
          engine::Texts::Format("hud.health", {{"health", std::to_string(val)},
                                               {"maxHealth", std::to_string(totalval)}}));
}

void GamePlayUIHandler::GetProfileData() {
    GamePlay& gamePlay = GamePlay::Instance();
    const Player& profile = PlayerDataManager::Instance().playerData->player;
    if (gamePlay.playersData && !gamePlay.playersData->characters.empty()) {
        const Characters& character =
            gamePlay.playersData->characters[static_cast<std::size_t>(gamePlay.PlayedCharacter())];
        if (imgPlayer) {
            imgPlayer->SetSprite(character.characterShownSprite);
        }
        Write(txtPlayerName, character.name);
    }
    Write(txtPlayerLevel,
          engine::Texts::Format("hud.level", {{"level", std::to_string(profile.playerLevel)}}));
    Write(txtnextLevel,
          engine::Texts::Format("number.ofTotal", {{"value", std::to_string(profile.currentXP)},
                                                   {"total", std::to_string(profile.requiredXP)}}));
    if (nextLevelSlider) {
        nextLevelSlider->SetMaxValue(static_cast<float>(profile.requiredXP));
        nextLevelSlider->SetValue(static_cast<float>(profile.currentXP));
    }
}

void GamePlayUIHandler::OnPauseClick() {
    if (!winPause) {
        return;
    }
    // winPause is a template, so the labels are written on it before Instantiate and the new
    // window starts with them. The slowdown is not done here: PopupHandler::Start does it in the
    // new window.
    if (const auto popup = winPause->GetComponent<PopupHandler>()) {
        const GamePlay& gamePlay = GamePlay::Instance();
        Write(popup->txtGold, std::to_string(gamePlay.Gold));
        Write(popup->txtDiamond, std::to_string(gamePlay.Daimond));
        Write(popup->txtKills, std::to_string(gamePlay.DisplayTotalKills));
        Write(popup->txtReward, std::to_string(gamePlay.RewardXp));
    }
    engine::Instantiate(*winPause);
}

void GamePlayUIHandler::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
