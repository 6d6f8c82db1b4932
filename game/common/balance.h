#pragma once
// Earnings added to a balance (coins, diamonds, experience) stop at the
// largest 32-bit value instead of wrapping round to a negative one.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int Credited(int balance, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace game
