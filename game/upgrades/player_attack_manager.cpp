#include "game/upgrades/player_attack_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/upgrades/attribute_manager.h"
#include "game/upgrades/upgrades_local.h"

namespace game {

using upgrades_local::NearestInt;

void PlayerAttackManager::Start() {
    coinMngr = engine::FindObjectOfType<CoinManager>();
    btnPlus->onClick.AddListener(this, &PlayerAttackManager::OnAttackClick);
}

void PlayerAttackManager::SetAttackData(int currAttackLevel, int currCoinRequired,
                                        float maxAttack_) {
    curAttackLevel = currAttackLevel;
    maxAttack = maxAttack_;
    coins = static_cast<float>(currCoinRequired);
    UpdateUI(curAttackLevel, currCoinRequired);
}

void PlayerAttackManager::UpdateUI(int level, int price) {
    txtcurrentAttack->SetText(std::to_string(level));
    txtPrice->SetText(std::to_string(price));
}

void PlayerAttackManager::OnAttackClick() {
    upgrades_local::BuyStep(
        *coinMngr, coins, "upgrade attack " + std::to_string(curAttackLevel + 1), [&] {
            engine::Debug::Log("max Attack: " + upgrades_local::DefaultText(maxAttack));
            maxAttack += 2.0f;
            engine::Debug::Log("max Attack: " + upgrades_local::DefaultText(maxAttack));
            coins += upgrades_local::kPriceStep;
            ++curAttackLevel;
            UpdateUI(curAttackLevel, NearestInt(coins));
            AttributeManager::Instance().UpdateAttackData(curAttackLevel, NearestInt(maxAttack),
                                                          NearestInt(coins));
        });
}

}  // namespace game
