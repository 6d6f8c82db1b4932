#pragma once
// Typed reads of a control command's arguments. Each returns the value, or none with
// `error` set to a reason fit for the reply ("frames must be an integer from 0 to 216000").
// An integer may be written as an integral float (2.0, as many JSON writers send numbers);
// 2.5 is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/control_protocol.h"

namespace app {

std::optional<std::int64_t> IntegerArgument(const Json& command, std::string_view name,
                                            std::int64_t min, std::int64_t max, std::string& error);
std::optional<double> NumberArgument(const Json& command, std::string_view name, double min,
                                     double max, std::string& error);
std::optional<std::string> TextArgument(const Json& command, std::string_view name,
                                        std::string& error);
std::optional<bool> FlagArgument(const Json& command, std::string_view name, std::string& error);

}  // namespace app
