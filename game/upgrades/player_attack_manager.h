#pragma once
// The attack row of the attributes panel (see UpgradeRow): a step raises the
// damage by the economy's attack step; the profile takes the nearest integer.

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/upgrades/upgrade_row.h"

namespace game {

class PlayerAttackManager : public UpgradeRow<PlayerAttackManager> {
public:
    engine::Ref<engine::ui::Text> txtcurrentAttack;  // the row's level
    int curAttackLevel = 1;
    float maxAttack = 0.0f;

    // Level, price, value.
    void SetAttackData(int currAttackLevel, int currCoinRequired, float maxAttack);
    // Logs "max Attack: <value>" before and after the change.
    void OnAttackClick();

private:
    friend UpgradeRow;
    static const Fields kFields;
    void Stepped(const Values& before);
};

}  // namespace game
