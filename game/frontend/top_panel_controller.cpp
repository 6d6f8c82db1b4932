#include "game/frontend/top_panel_controller.h"

#include <string>

#include "engine/core/texts.h"
#include "engine/core/world.h"
#include "game/adverts/ads_manager.h"
#include "game/common/screen_widgets.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/map_manager.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/settings_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "game/state/player_data_manager.h"

namespace game {

using namespace screen_widgets;

void TopPanelController::Awake() {
    Singleton::Awake();
    // A panel that the base call has scheduled for destruction stops here, without looking up the
    // registry.
    if (gameObject().scheduledForDestruction()) {
        return;
    }
    screenMngr = engine::FindObjectOfType<ScreenManager>();
}

void TopPanelController::Start() {
    if (screenMngr) {
        coinManager = screenMngr->GetComponent<CoinManager>();
        diamondManager = screenMngr->GetComponent<DiamondManager>();
    }
    if (coinManager) {
        // Written once directly, so the label does not wait for the next change.
        UpdateCoins(coinManager->Coin());
        coinManager->CoinChanged.Add(this, &TopPanelController::UpdateCoins);
    }
    if (diamondManager) {
        UpdateDiamonds(diamondManager->Diamond());
        diamondManager->DiamondChanged.Add(this, &TopPanelController::UpdateDiamonds);
    }
    GetProfileData();
    if (AdsManager::Instence) {
        Bind(btnGoldReward, AdsManager::Instence.get(), &AdsManager::GetGold);
    }
}

void TopPanelController::Update() {
    PressOnBackKey(btnBack);
}

// The wallets sit on the registry's object and can outlive this panel, so its handlers are taken
// back here.
void TopPanelController::OnDestroy() {
    if (coinManager) {
        coinManager->CoinChanged.Remove(this, &TopPanelController::UpdateCoins);
    }
    if (diamondManager) {
        diamondManager->DiamondChanged.Remove(this, &TopPanelController::UpdateDiamonds);
    }
}

void TopPanelController::UpdateCoins(int coin_) {
    Write(txtCoins, std::to_string(coin_));
}

void TopPanelController::UpdateDiamonds(int diamond_) {
    Write(txtDiamonds, std::to_string(diamond_));
}

void TopPanelController::GetProfileData() {
    const int i = GlobalValue::CurrentPlayer();
    // A stored position past the catalogue leaves picture and name as they are.
    if (charactersData && i >= 0 &&
        static_cast<std::size_t>(i) < charactersData->characters.size()) {
        const Characters& shown = charactersData->characters[static_cast<std::size_t>(i)];
        if (imgPlayerProfile) {
            imgPlayerProfile->SetSprite(shown.characterShownSprite);
        }
        Write(txtPlayerName, shown.name);
    }
    const auto holder = PlayerDataManager::Instance().playerData;
    if (!holder) {
        return;
    }
    const Player& player = holder->player;
    Write(txtLevelUpRequiredScore,
          engine::Texts::Format("number.ofTotal", {{"value", std::to_string(player.currentXP)},
                                                   {"total", std::to_string(player.requiredXP)}}));
    if (scoreSlider) {
        // The maximum first, so the old maximum does not clip the new value.
        scoreSlider->SetMaxValue(static_cast<float>(player.requiredXP));
        scoreSlider->SetValue(static_cast<float>(player.currentXP));
    }
}

void TopPanelController::OnBackButtonClick() {
    PlayClick(SoundManager::other);
    if (!screenMngr) {
        return;
    }
    switch (screenMngr->screens) {
        case Screens::Settings:
            screenMngr->screens = Screens::CharacterSelection;
            if (const auto settings = engine::FindObjectOfType<SettingsManager>()) {
                settings->Dispose();
            }
            break;
        case Screens::CharacterSelection:
            UIManager::Instance().InitMenu();
            if (const auto selection = engine::FindObjectOfType<CharacterSelection>()) {
                selection->Dispose();
            }
            Dispose();
            break;
        case Screens::MapSelection:
        case Screens::MissionGroups:
            // The map screen opens over the selection screen, which is then
            // still there: it becomes the current screen again, with its own
            // choice of mission, not one only looked at on the map screen.
            if (const auto selection = engine::FindObjectOfType<CharacterSelection>()) {
                screenMngr->screens = Screens::CharacterSelection;
                Show(UIManager::Instance().cam, false);
                selection->ResetMissionChoice();
            } else {
                // The new selection screen's panel removes itself: this one stays.
                UIManager::Instance().InitCharacterSelection();
            }
            if (const auto maps = engine::FindObjectOfType<MapManager>()) {
                maps->Dispose();
            }
            break;
        case Screens::Splash:
        case Screens::Menu:
            break;
    }
}

// Destroys the panel's whole object; OnDestroy then takes its handlers off the wallets.
void TopPanelController::Dispose() {
    engine::Destroy(gameObject());
}

}  // namespace game
