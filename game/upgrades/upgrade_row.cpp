#include "game/upgrades/upgrade_row.h"

#include "game/common/sound_names.h"
#include "game/state/effect_sound.h"
#include "game/state/player_data_manager.h"
#include "game/state/stored_step.h"
#include "game/upgrades/attribute_manager.h"

namespace game {

bool BuyUpgradeStep(CoinManager& wallet, int price, const std::string& what,
                    const std::function<void()>& apply) {
    if (wallet.Coin() < price) {
        return false;
    }
    StoredStep step(StoredStep::Kind::Purchase, what,
                    PlayerDataManager::Instance().playerData.get(), nullptr);
    wallet.SetCoin(wallet.Coin() - price);
    apply();
    if (step.Commit()) {
        PlayEffectSound(sounds::kPurchase);
        return true;
    }
    AttributeManager::Instance().GetData();
    return false;
}

}  // namespace game
