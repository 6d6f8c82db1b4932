/*
 * Keeps the diamond balance in memory from Awake on and stores a new value before the listeners
 * are told of the change.
 */
#include "game/state/diamond_manager.h"

#include "game/state/global_value.h"

namespace game {

void DiamondManager::Awake() {
    _diamond = GlobalValue::TotalDiamonds();
}

void DiamondManager::SetDiamond(int value) {
    _diamond = value;
    GlobalValue::SetTotalDiamonds(value);
    OnDiamondChanged();
}

void DiamondManager::OnDiamondChanged() {
    if (!DiamondChanged.empty()) {
        DiamondChanged.Invoke(_diamond);
    }
}

}  // namespace game
