#include "game/common/stored_value.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace game {
namespace {

using engine::storage::Json;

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

const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string Shown(const Json& value) {
    return engine::storage::WriteSingleLineJson(value);
}

void RepairLog::Warn(std::string_view text) {
    m_repaired = true;
    engine::Debug::LogWarning(m_source + ": " + std::string(text));
}

void RepairLog::Member(std::string_view path, std::string_view fault) {
    Warn("member \"" + std::string(path) + "\" " + std::string(fault));
}

void RepairLog::Unknown(const Json& object, const std::vector<std::string_view>& known,
                        std::string_view where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Member(std::string(where) + key, "is unknown; it is dropped");
        }
    }
}

}  // namespace game
