#include "game/upgrades/player_speed_manager.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

using upgrades_local::NearestInt;

void PlayerSpeedManager::Start() {
    coinMngr = engine::FindObjectOfType<CoinManager>();
    btnPlus->onClick.AddListener(this, &PlayerSpeedManager::OnSpeedClick);
}

void PlayerSpeedManager::SetSpeedData(int currSpeedLevel, int currCoinRequired, float maxSpeed,
                                      float maxAttackSpeed_) {
    curSpeedLevel = currSpeedLevel;
    maxMovementSpeed = maxSpeed;
    maxAttackSpeed = maxAttackSpeed_;
    coins = static_cast<float>(currCoinRequired);
    UpdateUI(curSpeedLevel, currCoinRequired);
}

void PlayerSpeedManager::UpdateUI(int level, int price) {
    txtcurrentSpeed->SetText(std::to_string(level));
    txtPrice->SetText(std::to_string(price));
}

void PlayerSpeedManager::OnSpeedClick() {
    upgrades_local::BuyStep(
        *coinMngr, coins, "upgrade speed " + std::to_string(curSpeedLevel + 1), [&] {
            maxMovementSpeed += engine::Random::Range(0.2f, 0.3f);
            maxAttackSpeed += engine::Random::Range(0.2f, 0.3f);
            coins += upgrades_local::kPriceStep;
            ++curSpeedLevel;
            UpdateUI(curSpeedLevel, NearestInt(coins));
            AttributeManager::Instance().UpdateSpeedData(curSpeedLevel, maxMovementSpeed,
                                                         maxAttackSpeed, NearestInt(coins));
        });
}

}  // namespace game
