#pragma once
// The texts a player reads, one strings file per language
// (content/data/strings/<code>.json): an object of groups and texts, each
// text's key its path ("menu.play"). English ("en") holds every key the
// screens and the code use; another language holds the same keys, each text
// with the same named places ("LEVEL {level}"). "pseudo" is made from English:
// every letter accented and every vowel doubled, within brackets, so the
// layout test finds the texts that would not fit a longer language.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/texts.h"

namespace content {

inline constexpr std::string_view kEnglish = "en";
inline constexpr std::string_view kPseudoLanguage = "pseudo";

// Each returns the message naming the file and the key, or nullopt.
std::optional<std::string> LoadStrings(std::string_view text, std::string_view file,
                                       engine::TextTable& strings);
std::optional<std::string> CheckTranslation(const engine::TextTable& english,
                                            const engine::TextTable& translation,
                                            std::string_view file);

// The names of a text's places: {"level"} for "LEVEL {level}".
std::set<std::string> PlacesOf(std::string_view text);

std::string PseudoText(std::string_view english);
engine::TextTable PseudoTexts(const engine::TextTable& english);

}  // namespace content
