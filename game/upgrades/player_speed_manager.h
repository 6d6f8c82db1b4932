#pragma once
// The speed row of the attributes panel: a step costs the price in coins and
// raises movement speed and attack speed each by its own random draw from
// [0.2, 0.3] (the game's seeded generator).

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"

namespace game {

class PlayerSpeedManager : public Singleton<PlayerSpeedManager> {
public:
    engine::Ref<CoinManager> coinMngr;              // found at start
    engine::Ref<engine::ui::Text> txtcurrentSpeed;  // the row's level
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Button> btnPlus;
    int curSpeedLevel = 1;
    float maxMovementSpeed = 0.0f;
    float maxAttackSpeed = 0.0f;
    float coins = 0.0f;  // price of the next step, always whole

    // Level, price, values.
    void SetSpeedData(int currSpeedLevel, int currCoinRequired, float maxSpeed,
                      float maxAttackSpeed);
    void UpdateUI(int level, int price);
    void OnSpeedClick();

protected:
    void Start() override;
};

}  // namespace game
