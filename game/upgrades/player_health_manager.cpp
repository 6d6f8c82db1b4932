#include "game/upgrades/player_health_manager.h"

#include <string>

#include "engine/core/world.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

using upgrades_local::NearestInt;

void PlayerHealthManager::Start() {
    coinMngr = engine::FindObjectOfType<CoinManager>();
    btnPlus->onClick.AddListener(this, &PlayerHealthManager::OnHealthClick);
}

void PlayerHealthManager::SetHealthData(int currHealthLevel, int currCoinRequired, int maxHealth_) {
    curHealthLevel = currHealthLevel;
    maxHealth = static_cast<float>(maxHealth_);
    coins = static_cast<float>(currCoinRequired);
    UpdateUI(curHealthLevel, currCoinRequired);
}

void PlayerHealthManager::UpdateUI(int level, int price) {
    txtcurrentHealth->SetText(std::to_string(level));
    txtPrice->SetText(std::to_string(price));
}

void PlayerHealthManager::OnHealthClick() {
    upgrades_local::BuyStep(*coinMngr, coins,
                            "upgrade health " + std::to_string(curHealthLevel + 1), [&] {
                                maxHealth = maxHealth + (31.0f / maxHealth) * 100.0f;
                                coins += upgrades_local::kPriceStep;
                                ++curHealthLevel;
                                UpdateUI(curHealthLevel, NearestInt(coins));
                                AttributeManager::Instance().UpdateHealthData(
                                    curHealthLevel, NearestInt(maxHealth), NearestInt(coins));
                            });
}

}  // namespace game
