/*
 * Turns loosely typed stored JSON into flags and text. Member finds a value or gives nullptr,
 * which ReadFlag and ValueText accept, so a lookup can be passed straight on; ReadFlag judges the
 * text that ValueText returns.
 */
#include "game/state/stored_value.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

using engine::storage::Json;

// Only text is lowered, so word must be given in lower case. Differing lengths compare unequal.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

bool ReadFlag(const Json* value) {
    const std::string text = ValueText(value);
    if (text.empty()) {
        return false;
    }
    // Blanks only matter around the words: a value of blanks alone is not
    // empty, so it reads as true like any other text.
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return true;
    }
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    // For " False " first is 1 and last is 5, so the word is the 5 characters "False" and the flag
    // is off.
    const std::string_view word = std::string_view(text).substr(first, last - first + 1);
    return !EqualsIgnoringCase(word, "false");
}

std::string ValueText(const Json* value) {
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_number() || value->is_boolean()) {
        return value->dump();
    }
    return {};
}

// The pointer leads into object, so it may be used only while that object lives unchanged.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace game
