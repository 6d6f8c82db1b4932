#pragma once
// The defence row of the attributes panel (see UpgradeRow): a step raises
// defence (shown as a percentage) by the economy's defence step.

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/upgrades/upgrade_row.h"

namespace game {

class PlayerDefenceManager : public UpgradeRow<PlayerDefenceManager> {
public:
    engine::Ref<engine::ui::Text> txtcurrentDefence;  // the row's level
    int curDefenceLevel = 1;
    float maxDefence = 0.0f;

    // Level, price, value.
    void SetDefenceData(int currDefenceLevel, int currCoinRequired, float maxDefence);
    void OnDefenceClick();

private:
    friend UpgradeRow;
    static const Fields kFields;
    void Stepped(const Values& before);
};

}  // namespace game
