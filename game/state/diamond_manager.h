#pragma once
// The diamond wallet. Holds the balance in memory, writes every change through to
// the preference "TotalDiamonds" and announces it. Earners and spenders read
// Diamond() and write Diamond() plus or minus the amount; the wallet has no add or
// spend of its own and accepts any value (spenders check the price first).

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The handler takes the new balance (diamond).
using DiamondDelegate = engine::Event<int>;

class DiamondManager : public engine::ComponentOf<DiamondManager> {
public:
    DiamondDelegate DiamondChanged;

    int Diamond() const { return _diamond; }
    // Stores, then raises DiamondChanged, also when the value is unchanged.
    void SetDiamond(int value);
    // Raises DiamondChanged with the current balance; stores nothing.
    void OnDiamondChanged();

protected:
    void Awake() override;  // loads the balance; raises nothing

private:
    int _diamond = 0;
};

}  // namespace game
