#include "game/upgrades/player_defence_manager.h"

#include "game/upgrades/attribute_manager.h"

namespace game {

const PlayerDefenceManager::Fields PlayerDefenceManager::kFields = {
    "defence",
    &PlayerDefenceManager::txtcurrentDefence,
    &PlayerDefenceManager::curDefenceLevel,
    {&PlayerDefenceManager::maxDefence},
    &PlayerDefenceManager::OnDefenceClick,
};

void PlayerDefenceManager::SetDefenceData(int currDefenceLevel, int currCoinRequired,
                                          float maxDefence_) {
    SetData(currDefenceLevel, currCoinRequired, {maxDefence_});
}

void PlayerDefenceManager::OnDefenceClick() {
    Buy();
}

void PlayerDefenceManager::Stepped(const Values&) {
    AttributeManager::Instance().UpdateDefenceData(curDefenceLevel, maxDefence,
                                                   upgrades_local::NearestInt(coins));
}

}  // namespace game
