#include "game/upgrades/player_speed_manager.h"

#include "game/upgrades/attribute_manager.h"

namespace game {

// Movement speed draws first.
const PlayerSpeedManager::Fields PlayerSpeedManager::kFields = {
    "speed",
    &PlayerSpeedManager::txtcurrentSpeed,
    &PlayerSpeedManager::curSpeedLevel,
    {&PlayerSpeedManager::maxMovementSpeed, &PlayerSpeedManager::maxAttackSpeed},
    &PlayerSpeedManager::OnSpeedClick,
};

void PlayerSpeedManager::SetSpeedData(int currSpeedLevel, int currCoinRequired, float maxSpeed,
                                      float maxAttackSpeed_) {
    SetData(currSpeedLevel, currCoinRequired, {maxSpeed, maxAttackSpeed_});
}

void PlayerSpeedManager::OnSpeedClick() {
    Buy();
}

void PlayerSpeedManager::Stepped(const Values&) {
    AttributeManager::Instance().UpdateSpeedData(curSpeedLevel, maxMovementSpeed, maxAttackSpeed,
                                                 upgrades_local::NearestInt(coins));
}

}  // namespace game
