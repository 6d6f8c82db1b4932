#pragma once
// The defence row of the attributes panel: a step costs the price in coins and
// adds 0.2 to defence (shown as a percentage).

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"

namespace game {

class PlayerDefenceManager : public Singleton<PlayerDefenceManager> {
public:
    engine::Ref<CoinManager> coinMngr;                // found at start
    engine::Ref<engine::ui::Text> txtcurrentDefence;  // the row's level
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Button> btnPlus;
    int curDefenceLevel = 1;
    float maxDefence = 0.0f;
    float coins = 0.0f;  // price of the next step, always whole

    // Level, price, value.
    void SetDefenceData(int currDefenceLevel, int currCoinRequired, float maxDefence);
    void UpdateUI(int level, int price);
    void OnDefenceClick();

protected:
    void Start() override;
};

}  // namespace game
