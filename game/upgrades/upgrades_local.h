#pragma once
// Number texts and roundings the upgrade panels share. The texts never depend
// on the system locale: the decimal separator is always a point.

#include <charconv>
#include <cmath>
#include <string>

#include "game/state/coin_manager.h"
#include "game/state/player_data_manager.h"
#include "game/state/stored_step.h"
#include "game/upgrades/attribute_manager.h"

namespace game::upgrades_local {

// Halves go to the even neighbour (the default rounding mode).
inline int NearestInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

inline std::string Chars(float value, std::chars_format format, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// At most seven significant digits, no trailing zeros: 0.1f reads "0.1".
inline std::string DefaultText(float value) {
    return Chars(value, std::chars_format::general, 7);
}

// "0.00"
inline std::string TwoDecimalsText(float value) {
    return Chars(value, std::chars_format::fixed, 2);
}

// Every step of a row costs this many coins more than the one before.
inline constexpr float kPriceStep = 21.0f;

// Buys one step of a row as one stored step: its price (the nearest integer
// of `coins`) leaves the wallet and `apply` writes the step into the row and
// the profile. False when the wallet holds less (nothing changes) or the step
// could not be stored (it is undone, and the panel shows the profile again).
template <class Apply>
bool BuyStep(CoinManager& wallet, float coins, const std::string& what, Apply apply) {
    const int price = NearestInt(coins);
    if (wallet.Coin() < price) {
        return false;
    }
    StoredStep step(StoredStep::Kind::Purchase, what,
                    PlayerDataManager::Instance().playerData.get(), nullptr);
    wallet.SetCoin(wallet.Coin() - price);
    apply();
    if (step.Commit()) {
        return true;
    }
    AttributeManager::Instance().GetData();
    return false;
}

}  // namespace game::upgrades_local
