#pragma once
// Number texts and roundings the upgrade panels share. The texts never depend
// on the system locale: the decimal separator is always a point.

#include <charconv>
#include <cmath>
#include <string>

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

}  // namespace game::upgrades_local
