#pragma once
// The health row of the attributes panel: its level, the price of the next
// step and a plus button. A step costs the price in coins and raises health by
// 31 / health x 100, so the steps shrink as health grows (100, 131, 154.66,
// 174.71, ...). The row keeps health as a float between clicks; the profile
// takes the nearest integer.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"

namespace game {

class PlayerHealthManager : public Singleton<PlayerHealthManager> {
public:
    engine::Ref<CoinManager> coinMngr;               // found at start
    engine::Ref<engine::ui::Text> txtcurrentHealth;  // the row's level, not the health value
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Button> btnPlus;
    int curHealthLevel = 1;
    float maxHealth = 0.0f;
    float coins = 0.0f;  // price of the next step, always whole

    // Note the order: level, price, value.
    void SetHealthData(int currHealthLevel, int currCoinRequired, int maxHealth);
    void UpdateUI(int level, int price);
    // One step; without enough coins nothing changes.
    void OnHealthClick();

protected:
    void Start() override;
};

}  // namespace game
