#pragma once
// The speed row of the attributes panel (see UpgradeRow): a step raises
// movement speed and attack speed, each by its own use of the economy's speed
// step (a random one as shipped: a draw each, movement speed first).

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/upgrades/upgrade_row.h"

namespace game {

class PlayerSpeedManager : public UpgradeRow<PlayerSpeedManager, 2> {
public:
    engine::Ref<engine::ui::Text> txtcurrentSpeed;  // the row's level
    int curSpeedLevel = 1;
    float maxMovementSpeed = 0.0f;
    float maxAttackSpeed = 0.0f;

    // Level, price, values.
    void SetSpeedData(int currSpeedLevel, int currCoinRequired, float maxSpeed,
                      float maxAttackSpeed);
    void OnSpeedClick();

private:
    friend UpgradeRow;
    static const Fields kFields;
    void Stepped(const Values& before);
};

}  // namespace game
