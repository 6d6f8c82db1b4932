#pragma once
// UTF-8 checks shared by the storage writers and readers (not part of the
// public storage interface).

#include <cstddef>
#include <string_view>

namespace engine::storage::utf8 {

// The byte count of the well-formed UTF-8 sequence that starts `text` (1 to
// 4), or 0 when it does not start with one: a stray continuation byte, a
// truncated sequence, an overlong form, a surrogate or a value past U+10FFFF.
std::size_t SequenceLength(std::string_view text);

bool IsValid(std::string_view text);

}  // namespace engine::storage::utf8
