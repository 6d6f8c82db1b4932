#include "content/strings.h"

#include <algorithm>
#include <utility>

#include "content/content_reader.h"

namespace content {
namespace {

using reading::Invalid;
using reading::Json;
using reading::Quoted;

bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// A place is "{name}"; any other brace is a slip that would show on screen.
std::optional<std::string> PlaceFault(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') {
            return "a \"}\" that closes no place";
        }
        if (text[at] != '{') {
            continue;
        }
        const std::size_t close = text.find('}', at);
        if (close == std::string_view::npos || !IsName(text.substr(at + 1, close - at - 1))) {
            return "a \"{\" that opens no place (places are \"{name}\")";
        }
        at = close;
    }
    return std::nullopt;
}

void ReadGroup(std::string_view file, const Json& group, const std::string& prefix,
               engine::TextTable& strings) {
    for (const auto& [name, value] : group.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (!IsName(name)) {
            throw Invalid{std::string(file) + ": " + key +
                          ": a key is made of letters, digits and \"_\""};
        }
        if (value.is_object()) {
            ReadGroup(file, value, key, strings);
        } else if (value.is_string()) {
            std::string text = value.get<std::string>();
            if (const auto fault = PlaceFault(text)) {
                throw Invalid{std::string(file) + ": " + key + ": " + *fault};
            }
            strings.emplace(key, std::move(text));
        } else {
            throw Invalid{std::string(file) + ": " + key + ": must be a text or a group of texts"};
        }
    }
}

// What an accented letter stands in for, in the pseudo-language.
constexpr std::pair<char, const char*> kAccents[] = {
    {'a', "á"}, {'b', "ƀ"}, {'c', "ç"}, {'d', "ď"}, {'e', "é"}, {'g', "ĝ"}, {'h', "ĥ"}, {'i', "í"},
    {'j', "ĵ"}, {'k', "ķ"}, {'l', "ļ"}, {'n', "ñ"}, {'o', "ó"}, {'r', "ř"}, {'s', "š"}, {'t', "ţ"},
    {'u', "ú"}, {'w', "ŵ"}, {'y', "ý"}, {'z', "ž"}, {'A', "Á"}, {'C', "Ç"}, {'D', "Ď"}, {'E', "É"},
    {'G', "Ĝ"}, {'H', "Ĥ"}, {'I', "Í"}, {'J', "Ĵ"}, {'K', "Ķ"}, {'L', "Ļ"}, {'N', "Ñ"}, {'O', "Ó"},
    {'R', "Ř"}, {'S', "Š"}, {'T', "Ţ"}, {'U', "Ú"}, {'W', "Ŵ"}, {'Y', "Ý"}, {'Z', "Ž"},
};

bool IsVowel(char c) {
    return std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> LoadStrings(std::string_view text, std::string_view file,
                                       engine::TextTable& strings) {
    std::string error;
    const auto root = engine::storage::ParseJson(text, &error);
    if (!root) {
        return std::string(file) + ": not valid JSON: " + error;
    }
    if (!root->is_object()) {
        return std::string(file) + ": must be a JSON object";
    }
    engine::TextTable read;
    try {
        ReadGroup(file, *root, "", read);
    } catch (const Invalid& invalid) {
        return invalid.message;
    }
    strings = std::move(read);
    return std::nullopt;
}

std::optional<std::string> CheckTranslation(const engine::TextTable& english,
                                            const engine::TextTable& translation,
                                            std::string_view file) {
    std::set<std::string> keys;
    for (const auto& [key, text] : english) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        const auto found = translation.find(key);
        if (found == translation.end()) {
            return std::string(file) + ": " + key + ": missing (English has it)";
        }
        if (PlacesOf(found->second) != PlacesOf(english.at(key))) {
            return std::string(file) + ": " + key + ": its places differ from English " +
                   Quoted(english.at(key));
        }
    }
    std::set<std::string> extra;
    for (const auto& [key, text] : translation) {
        if (!english.contains(key)) {
            extra.insert(key);
        }
    }
    if (!extra.empty()) {
        return std::string(file) + ": " + *extra.begin() + ": unknown key (English has none)";
    }
    return std::nullopt;
}

std::set<std::string> PlacesOf(std::string_view text) {
    std::set<std::string> places;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        places.emplace(text.substr(open + 1, close - open - 1));
    }
    return places;
}

std::string PseudoText(std::string_view english) {
    std::string out = "[";
    for (std::size_t at = 0; at < english.size(); ++at) {
        const char c = english[at];
        if (c == '{') {
            // A place keeps its name, so the code can still fill it.
            const std::size_t close = english.find('}', at);
            out.append(english.substr(at, close - at + 1));
            at = close;
            continue;
        }
        const auto* accent = std::find_if(std::begin(kAccents), std::end(kAccents),
                                          [c](const auto& pair) { return pair.first == c; });
        const std::string letter =
            accent != std::end(kAccents) ? accent->second : std::string(1, c);
        out += letter;
        if (IsVowel(c)) {
            out += letter;
        }
    }
    return out + "]";
}

engine::TextTable PseudoTexts(const engine::TextTable& english) {
    engine::TextTable pseudo;
    for (const auto& [key, text] : english) {
        pseudo.emplace(key, PseudoText(text));
    }
    return pseudo;
}

}  // namespace content
