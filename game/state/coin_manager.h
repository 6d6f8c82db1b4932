#pragma once
// The coin wallet. Holds the balance in memory, writes every change through to
// the preference "TotalCoins" and announces it. Earners and spenders read
// Coin() and write Coin() plus or minus the amount; the wallet has no add or
// spend of its own and accepts any value (spenders check the price first).

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The handler takes the new balance (coin).
using CoinDelegate = engine::Event<int>;

class CoinManager : public engine::ComponentOf<CoinManager> {
public:
    CoinDelegate CoinChanged;

    int Coin() const { return _coin; }
    // Stores, then raises CoinChanged, also when the value is unchanged.
    void SetCoin(int value);
    // Raises CoinChanged with the current balance; stores nothing.
    void OnCoinChanged();

protected:
    void Awake() override;  // loads the balance; raises nothing

private:
    int _coin = 0;
};

}  // namespace game
