#pragma once
// JSON for every stored file and record. Parsing goes through nlohmann's
// ordered_json, so members keep the order they were written in. The two
// writers are our own: each stored layout is fixed byte for byte, and files
// written by earlier versions of the game must keep matching.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

using Json = nlohmann::ordered_json;

// Indented by four blanks, one member or element per line, "name": value,
// no trailing newline; "[]" and "{}" when empty. The profile file's layout.
std::string WritePrettyJson(const Json& value);

// Everything on one line: {"a":1, "b":[ 1, 2 ]}. Members are joined by ", "
// with no blank around the colon; arrays are "[ " elements joined by ", " " ]";
// an empty array is "[  ]" and an empty object "{}". The layout of the
// campaign progress record and the catalogue text.
std::string WriteSingleLineJson(const Json& value);

// Both writers: text escapes \" \\ \n \r \t \b \f, other control characters
// as \u00XX, other UTF-8 as it is (a byte that is not valid UTF-8 becomes
// U+FFFD, so that the file can be read back). Integers are written as
// integers. A float is written as the shortest text that reads back to the
// same value: when the number is exactly a 32-bit float (every float field of
// the game), the shortest text for that float, so 0.1f is "0.1"; whole floats
// keep a ".0" so they read back as floats. NaN and infinities are null.

// The parsed value, or nullopt with *error (error must not be null) saying what is wrong and where.
// Never throws. Arrays and objects nested deeper than kMaxJsonDepth are
// refused.
inline constexpr int kMaxJsonDepth = 256;
std::optional<Json> ParseJson(std::string_view text, std::string* error);

}  // namespace engine::storage
