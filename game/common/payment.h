#pragma once
// Coins and diamonds paid together: the first-run gift, an advert's reward.
// The amounts are content (economy.json).

namespace game {

struct Payment {
    int coins = 0;
    int diamonds = 0;
};

}  // namespace game
