#pragma once
// The health row of the attributes panel (see UpgradeRow): its level, the
// price of the next step and a plus button. A step raises health by the
// economy's health step (a shrinking one as shipped: the more health, the
// smaller the step); the profile takes the nearest integer.

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/upgrades/upgrade_row.h"

namespace game {

class PlayerHealthManager : public UpgradeRow<PlayerHealthManager> {
public:
    engine::Ref<engine::ui::Text> txtcurrentHealth;  // the row's level, not the health value
    int curHealthLevel = 1;
    float maxHealth = 0.0f;

    // Note the order: level, price, value.
    void SetHealthData(int currHealthLevel, int currCoinRequired, int maxHealth);
    // One step; without enough coins nothing changes.
    void OnHealthClick();

private:
    friend UpgradeRow;
    static const Fields kFields;
    void Stepped(const Values& before);
};

}  // namespace game
