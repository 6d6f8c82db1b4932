#pragma once
// The binary container of the animal catalogue file: one text value in the
// .NET remoting binary format (MS-NRBF), as exactly three records:
//   serialization header  0x00, root id 1, header id -1, major 1, minor 0
//                         (each a 32-bit little-endian integer)
//   string object         0x06, object id 1 (int32 LE), then the UTF-8 byte
//                         count as a 7-bit variable-length integer (low bits
//                         first, high bit set while more bytes follow) and
//                         the UTF-8 bytes
//   message end           0x0B
// Files written by earlier versions of the game hold this exact layout.

#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

std::string WriteNrbfString(std::string_view text);

// The text, or nullopt with *error (error must not be null) saying what is wrong. Anything other
// than the three records above is refused: other record types, other header values, a stream that
// ends early, a length prefix of more than five bytes or reaching past the end, text that is not
// valid UTF-8, bytes after the end record.
std::optional<std::string> ReadNrbfString(std::string_view bytes, std::string* error);

}  // namespace engine::storage
