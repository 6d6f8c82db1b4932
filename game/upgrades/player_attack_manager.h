#pragma once
// The attack row of the attributes panel: a step costs the price in coins and
// adds 2 to the damage. The row keeps the damage as a float between clicks;
// the profile takes the nearest integer.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/singleton.h"
#include "game/state/coin_manager.h"

namespace game {

class PlayerAttackManager : public Singleton<PlayerAttackManager> {
public:
    engine::Ref<CoinManager> coinMngr;               // found at start
    engine::Ref<engine::ui::Text> txtcurrentAttack;  // the row's level
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Button> btnPlus;
    int curAttackLevel = 1;
    float maxAttack = 0.0f;
    float coins = 0.0f;  // price of the next step, always whole

    // Level, price, value.
    void SetAttackData(int currAttackLevel, int currCoinRequired, float maxAttack);
    void UpdateUI(int level, int price);
    // Logs "max Attack: <value>" before and after the change.
    void OnAttackClick();

protected:
    void Start() override;
};

}  // namespace game
