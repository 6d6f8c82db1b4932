#include "game/upgrades/player_health_manager.h"

#include "game/upgrades/attribute_manager.h"

namespace game {

const PlayerHealthManager::Fields PlayerHealthManager::kFields = {
    "health",
    &PlayerHealthManager::txtcurrentHealth,
    &PlayerHealthManager::curHealthLevel,
    {&PlayerHealthManager::maxHealth},
    &PlayerHealthManager::OnHealthClick,
};

void PlayerHealthManager::SetHealthData(int currHealthLevel, int currCoinRequired, int maxHealth_) {
    SetData(currHealthLevel, currCoinRequired, {static_cast<float>(maxHealth_)});
}

void PlayerHealthManager::OnHealthClick() {
    Buy();
}

void PlayerHealthManager::Stepped(const Values&) {
    AttributeManager::Instance().UpdateHealthData(
        curHealthLevel, upgrades_local::NearestInt(maxHealth), upgrades_local::NearestInt(coins));
}

}  // namespace game
