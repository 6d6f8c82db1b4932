#pragma once
// Texts: what the player reads, by key, in the language of the run. Content
// puts the table in at start; code that writes a text while the game runs (a
// level, a price, a toast) takes its fixed parts from here, so no text a
// player reads lives in code.
//
// A text may hold named places, "LEVEL {level}", that Format fills. A key the
// table lacks reads as the key itself, so the missing text shows where it
// belongs, and logs one warning per key. The table belongs to the engine
// context: a new engine starts with none.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};
using TextTable = std::unordered_map<std::string, std::string, TextKeyHash, std::equal_to<>>;

// A place's name and the text that goes in it.
using TextValues = std::initializer_list<std::pair<std::string_view, std::string_view>>;

class Texts {
public:
    static void Use(TextTable table);  // replaces the table of the current engine
    static bool Contains(std::string_view key);
    static const std::string& Get(std::string_view key);
    static std::string Format(std::string_view key, TextValues values);
};

// `text` with each "{name}" of `values` replaced by its value; other braces stay.
std::string FillPlaces(std::string_view text, TextValues values);

}  // namespace engine
