/*
 * Turns JSON values into two fixed text layouts and reads text back with a depth limit. Both
 * layouts walk the value recursively, appending to one string that is passed down, and share the
 * same code for names, text and numbers, so a change there alters every stored format at once.
 * Parsing is left to the library; ParseJson adds the limit and turns exceptions into an error
 * text.
 */
#include "engine/storage/json.h"

#include <charconv>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/storage/utf8.h"

namespace engine::storage {

namespace {

void WriteText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        // Unsigned, because where char is signed a byte such as 0xC3 would be negative and pass
        // for a control character below 0x20.
        unsigned char c = static_cast<unsigned char>(text.front());
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else if (c >= 0x80) {
                    // A whole sequence is copied in one step, so its later bytes are never looked
                    // at alone. Length 0 marks a bad start: that one byte becomes U+FFFD and
                    // reading goes on at the next byte, so the valid text after it is kept.
                    std::size_t length = utf8::SequenceLength(text);
                    if (length == 0) {
                        out += "\xEF\xBF\xBD";
                        length = 1;
                    } else {
                        out.append(text.substr(0, length));
                    }
                    text.remove_prefix(length);
                    // Goes to the next round of the while loop, past the remove_prefix(1) below,
                    // which would eat one byte too many.
                    continue;
                } else {
                    out += static_cast<char>(c);
                }
        }
        text.remove_prefix(1);
    }
    out += '"';
}

void WriteFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room here.
    char text[64];
    std::to_chars_result result;
    auto narrow = static_cast<float>(value);
    // The library holds each float as a double, so 0.1f arrives as 0.10000000149011612. Narrowing
    // and widening it again gives the same number, so it is written as a float, "0.1". A value
    // that changes on the way needs its full double digits.
    if (static_cast<double>(narrow) == value) {
        result = std::to_chars(text, text + sizeof text, narrow);
    } else {
        result = std::to_chars(text, text + sizeof text, value);
    }
    std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    out += written;
    // 3.0 comes out as "3" and would be read back as an integer, so it becomes "3.0"; "1e+20"
    // already reads as a float and stays.
    if (written.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

// Everything but arrays and objects, which the two layouts write differently.
void WriteScalar(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            WriteText(out, value.get_ref<const Json::string_t&>());
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        // Kept apart from the signed case, since a number above 9223372036854775807 would turn
        // negative as an int64.
        case Json::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            WriteFloat(out, value.get<double>());
            break;
        case Json::value_t::binary:  // never produced by parsing text; no JSON form
        case Json::value_t::discarded:
        case Json::value_t::null:
        default:
            out += "null";
            break;
    }
}

void WriteSingleLine(std::string& out, const Json& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            WriteText(out, name);
            out += ':';
            WriteSingleLine(out, member);
        }
        out += '}';
    } else if (value.is_array()) {
        // Both inner blanks are written whether or not there are elements, which is where the two
        // blanks of an empty array come from.
        out += "[ ";
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ", ";
            }
            first = false;
            WriteSingleLine(out, element);
        }
        out += " ]";
    } else {
        WriteScalar(out, value);
    }
}

// The depth is that of the value itself: its members are indented one level more and its closing
// bracket stands at the depth again, so [1] at depth 0 is "[", then "1" after four blanks, then
// "]" at the margin.
void WritePretty(std::string& out, const Json& value, std::size_t depth) {
    auto newline = [&](std::size_t level) {
        out += '\n';
        out.append(level * 4, ' ');
    };
    if (value.is_object() && !value.empty()) {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            if (!first) {
                out += ',';
            }
            first = false;
            newline(depth + 1);
            WriteText(out, name);
            out += ": ";
            WritePretty(out, member, depth + 1);
        }
        newline(depth);
        out += '}';
    } else if (value.is_array() && !value.empty()) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            newline(depth + 1);
            WritePretty(out, element, depth + 1);
        }
        newline(depth);
        out += ']';
    } else if (value.is_object()) {
        out += "{}";
    } else if (value.is_array()) {
        out += "[]";
    } else {
        WriteScalar(out, value);
    }
}

}  // namespace

std::string WritePrettyJson(const Json& value) {
    std::string out;
    WritePretty(out, value, 0);
    return out;
}

std::string WriteSingleLineJson(const Json& value) {
    std::string out;
    WriteSingleLine(out, value);
    return out;
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    KESTROVA_ASSERT(error != nullptr, "ParseJson needs somewhere to put its error");
    struct TooDeep {};
    // The writers recurse, and no stored record nests anywhere near this deep;
    // a stray file that does must not exhaust the stack.
    auto limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        // Checked at the start of a container, before its contents are read, so the parse stops
        // before going any deeper.
        if (depth > kMaxJsonDepth && (event == Json::parse_event_t::object_start ||
                                      event == Json::parse_event_t::array_start)) {
            // Returning false would merely drop this container and let the parse succeed with data
            // missing; throwing refuses the whole text.
            throw TooDeep{};
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& exception) {
        *error = exception.what();
    } catch (const TooDeep&) {
        *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return std::nullopt;
}

}  // namespace engine::storage
