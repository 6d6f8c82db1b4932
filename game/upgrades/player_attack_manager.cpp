#include "game/upgrades/player_attack_manager.h"

#include "engine/core/log.h"
#include "game/upgrades/attribute_manager.h"

namespace game {

const PlayerAttackManager::Fields PlayerAttackManager::kFields = {
    "attack",
    &PlayerAttackManager::txtcurrentAttack,
    &PlayerAttackManager::curAttackLevel,
    {&PlayerAttackManager::maxAttack},
    &PlayerAttackManager::OnAttackClick,
};

void PlayerAttackManager::SetAttackData(int currAttackLevel, int currCoinRequired,
                                        float maxAttack_) {
    SetData(currAttackLevel, currCoinRequired, {maxAttack_});
}

void PlayerAttackManager::OnAttackClick() {
    Buy();
}

void PlayerAttackManager::Stepped(const Values& before) {
    engine::Debug::Log("max Attack: " + upgrades_local::DefaultText(before[0]));
    engine::Debug::Log("max Attack: " + upgrades_local::DefaultText(maxAttack));
    AttributeManager::Instance().UpdateAttackData(
        curAttackLevel, upgrades_local::NearestInt(maxAttack), upgrades_local::NearestInt(coins));
}

}  // namespace game
