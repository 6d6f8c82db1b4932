#include "game/gameplay/game_play_ui_handler.h"

#include <string>

#include "engine/core/world.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/popup_handler.h"
#include "game/state/player_data_manager.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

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
    if (btnPause) {
        btnPause->onClick.AddListener(this, &GamePlayUIHandler::OnPauseClick);
    }
    GetProfileData();
}

void GamePlayUIHandler::OnDestroy() {
    if (coinManager) {
        coinManager->CoinChanged.Remove(this, &GamePlayUIHandler::UpdateCoins);
    }
    if (diamondManager) {
        diamondManager->DiamondChanged.Remove(this, &GamePlayUIHandler::UpdateDiamonds);
    }
    Dispose();
}

void GamePlayUIHandler::UpdateCoins(int coin) {
    Show(txtCoins, std::to_string(coin));
}

void GamePlayUIHandler::UpdateDiamonds(int diamond) {
    Show(txtDiamonds, std::to_string(diamond));
}

void GamePlayUIHandler::UpdateHealth(int val, int totalval) {
    if (healthSlider) {
        healthSlider->SetValue(static_cast<float>(val));
    }
    Show(txtHealth, std::to_string(val) + "/" + std::to_string(totalval));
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
        Show(txtPlayerName, character.name);
    }
    Show(txtPlayerLevel, "LEVEL " + std::to_string(profile.playerLevel));
    Show(txtnextLevel,
         std::to_string(profile.currentXP) + "/" + std::to_string(profile.requiredXP));
    if (nextLevelSlider) {
        nextLevelSlider->SetMaxValue(static_cast<float>(profile.requiredXP));
        nextLevelSlider->SetValue(static_cast<float>(profile.currentXP));
    }
}

void GamePlayUIHandler::OnPauseClick() {
    if (!winPause) {
        return;
    }
    if (const auto popup = winPause->GetComponent<PopupHandler>()) {
        const GamePlay& gamePlay = GamePlay::Instance();
        Show(popup->txtGold, std::to_string(gamePlay.Gold));
        Show(popup->txtDiamond, std::to_string(gamePlay.Daimond));
        Show(popup->txtKills, std::to_string(gamePlay.DisplayTotalKills));
        Show(popup->txtReward, std::to_string(gamePlay.RewardXp));
    }
    engine::Instantiate(*winPause);
}

void GamePlayUIHandler::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
