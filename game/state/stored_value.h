#pragma once
// Reading values out of stored JSON records the way devices that ran the game
// before wrote them: flags as the strings "true" and "false", numbers and
// texts mixed. Shared by the campaign progress record and the catalogue.

#include <string>
#include <string_view>

#include "engine/storage/json.h"

namespace game {

// A stored flag: "true" or "false" in any letter case and with blanks around
// it; any other non-empty text (blanks alone included) counts as true, an
// empty or missing value (or nullptr) as false. Numbers and JSON literals
// count by their text.
bool ReadFlag(const engine::storage::Json* value);

// The text form of a stored value: a string as it is, a number or boolean as
// its JSON text, anything else as "".
std::string ValueText(const engine::storage::Json* value);

// The member `key` of `object`, or nullptr when `object` is not an object or
// has no such member.
const engine::storage::Json* Member(const engine::storage::Json& object, std::string_view key);

}  // namespace game
