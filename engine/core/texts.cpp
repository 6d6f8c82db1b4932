#include "engine/core/texts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/texts_local.h"

namespace engine {

void Texts::Use(TextTable table) {
    detail::TextsState& state = detail::CurrentTexts();
    state.table = std::move(table);
    state.warned.clear();
}

bool Texts::Contains(std::string_view key) {
    return detail::CurrentTexts().table.contains(key);
}

const std::string& Texts::Get(std::string_view key) {
    detail::TextsState& state = detail::CurrentTexts();
    if (const auto found = state.table.find(key); found != state.table.end()) {
        return found->second;
    }
    auto [warned, first] = state.warned.emplace(key);
    if (first) {
        Debug::LogWarning("No text for the key \"" + *warned + "\"");
    }
    return *warned;
}

std::string Texts::Format(std::string_view key, TextValues values) {
    return FillPlaces(Get(key), values);
}

std::string FillPlaces(std::string_view text, TextValues values) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        out.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* value = std::find_if(values.begin(), values.end(),
                                         [name](const auto& place) { return place.first == name; });
        if (value != values.end()) {
            out.append(value->second);
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace engine
