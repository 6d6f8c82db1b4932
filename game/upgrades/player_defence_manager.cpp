#include "game/upgrades/player_defence_manager.h"

#include <string>

#include "engine/core/world.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

using upgrades_local::NearestInt;

void PlayerDefenceManager::Start() {
    coinMngr = engine::FindObjectOfType<CoinManager>();
    btnPlus->onClick.AddListener(this, &PlayerDefenceManager::OnDefenceClick);
}

void PlayerDefenceManager::SetDefenceData(int currDefenceLevel, int currCoinRequired,
                                          float maxDefence_) {
    curDefenceLevel = currDefenceLevel;
    maxDefence = maxDefence_;
    coins = static_cast<float>(currCoinRequired);
    UpdateUI(curDefenceLevel, currCoinRequired);
}

void PlayerDefenceManager::UpdateUI(int level, int price) {
    txtcurrentDefence->SetText(std::to_string(level));
    txtPrice->SetText(std::to_string(price));
}

void PlayerDefenceManager::OnDefenceClick() {
    upgrades_local::BuyStep(*coinMngr, coins,
                            "upgrade defence " + std::to_string(curDefenceLevel + 1), [&] {
                                maxDefence += 0.2f;
                                coins += upgrades_local::kPriceStep;
                                ++curDefenceLevel;
                                UpdateUI(curDefenceLevel, NearestInt(coins));
                                AttributeManager::Instance().UpdateDefenceData(
                                    curDefenceLevel, maxDefence, NearestInt(coins));
                            });
}

}  // namespace game
