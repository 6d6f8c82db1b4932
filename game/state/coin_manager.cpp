/*
 * Keeps the coin balance in memory from Awake on and stores a new value before telling the
 * listeners of it.
 */
#include "game/state/coin_manager.h"

#include "game/state/global_value.h"

namespace game {

void CoinManager::Awake() {
    _coin = GlobalValue::TotalCoins();
}

void CoinManager::SetCoin(int value) {
    _coin = value;
    GlobalValue::SetTotalCoins(value);
    OnCoinChanged();
}

void CoinManager::OnCoinChanged() {
    if (!CoinChanged.empty()) {
        CoinChanged.Invoke(_coin);
    }
}

}  // namespace game
