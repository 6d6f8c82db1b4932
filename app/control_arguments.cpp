/*
 * Each reader finds the member by name, checks its JSON type and, for numbers, its range, then
 * converts it. The readers share one lookup and one convention: an empty result means the error
 * text has been set, and on success that text is left untouched.
 */
#include "app/control_arguments.h"

#include <fmt/format.h>

#include <cmath>

namespace app {
namespace {

// The pointer refers into the command and is valid only as long as the command is unchanged. A
// member that is present but null is found, so the caller reports its type and not its absence.
const Json* Member(const Json& command, std::string_view name, std::string& error) {
    auto found = command.find(name);
    if (found == command.end()) {
        error = fmt::format("missing \"{}\"", name);
        return nullptr;
    }
    return &*found;
}

}  // namespace

std::optional<std::int64_t> IntegerArgument(const Json& command, std::string_view name,
                                            std::int64_t min, std::int64_t max,
                                            std::string& error) {
    const Json* value = Member(command, name, error);
    if (value == nullptr) {
        return std::nullopt;
    }
    bool inRange = false;
    std::int64_t number = 0;
    // Unsigned values come first because is_number_integer is true for them too, and one above the
    // signed maximum would wrap when read as signed.
    if (value->is_number_unsigned()) {
        auto unsignedNumber = value->get<std::uint64_t>();
        // Without the test for a negative max, a max of -1 would convert to the largest unsigned
        // value and admit every number.
        inRange = max >= 0 && unsignedNumber <= static_cast<std::uint64_t>(max) &&
                  static_cast<std::int64_t>(unsignedNumber) >= min;
        number = static_cast<std::int64_t>(unsignedNumber);
    } else if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
        inRange = number >= min && number <= max;
    } else if (value->is_number_float()) {
        // Many JSON writers send every number as a float: 2.0 means 2. The bounds are 2^63
        // exactly, so the conversion below is defined.
        double real = value->get<double>();
        // Truncation rejects 2.5 and NaN, and the bounds reject infinity. The upper bound is
        // exclusive because 2^63 itself does not fit, while -2^63 does.
        if (std::trunc(real) == real && real >= -0x1p63 && real < 0x1p63) {
            number = static_cast<std::int64_t>(real);
            inRange = number >= min && number <= max;
        }
    }
    // A text, a boolean or any other type never sets the flag, so it gets the same message as a
    // number out of range.
    if (!inRange) {
        error = fmt::format("{} must be an integer from {} to {}", name, min, max);
        return std::nullopt;
    }
    return number;
}

std::optional<double> NumberArgument(const Json& command, std::string_view name, double min,
                                     double max, std::string& error) {
    const Json* value = Member(command, name, error);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The type test must come first, since reading a non-number as double throws. NaN needs its
    // own test because both range comparisons are false for it.
    if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < min ||
        value->get<double>() > max) {
        error = fmt::format("{} must be a number from {} to {}", name, min, max);
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<std::string> TextArgument(const Json& command, std::string_view name,
                                        std::string& error) {
    const Json* value = Member(command, name, error);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        error = fmt::format("{} must be a text", name);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> FlagArgument(const Json& command, std::string_view name, std::string& error) {
    const Json* value = Member(command, name, error);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        error = fmt::format("{} must be true or false", name);
        return std::nullopt;
    }
    return value->get<bool>();
}

}  // namespace app
