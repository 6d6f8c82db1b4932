#pragma once
// The current engine's text table and the missing keys already warned about.
// Included by engine/core sources only.

#include <set>
#include <string>

#include "engine/core/texts.h"

namespace engine::detail {

struct TextsState {
    TextTable table;
    std::set<std::string, std::less<>> warned;
};

TextsState& CurrentTexts();  // the current engine's; asserts without one

}  // namespace engine::detail
