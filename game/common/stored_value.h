#pragma once
// Reading values out of stored JSON records the way devices that ran the game
// before wrote them: flags as the strings "true" and "false", numbers and
// texts mixed. Shared by the campaign progress record, the catalogue and the
// profile.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A value as a warning line shows it: single-line JSON.
std::string Shown(const engine::storage::Json& value);

// What a read of stored data had to repair, one warning line each: with the
// copy kept before the next save, it tells what the data held and what the
// game made of it.
class RepairLog {
public:
    explicit RepairLog(std::string source) : m_source(std::move(source)) {}

    // "<source>: <text>"
    void Warn(std::string_view text);
    // "<source>: member "<path>" <fault>", for example
    // "saveload.json: member "currHealthCount" is missing; it reads as 0".
    void Member(std::string_view path, std::string_view fault);
    // Every member of `object` not named in `known` is unknown: the next save
    // drops it. `where` prefixes the paths ("skills[1].").
    void Unknown(const engine::storage::Json& object, const std::vector<std::string_view>& known,
                 std::string_view where = {});

    bool repaired() const { return m_repaired; }

private:
    std::string m_source;
    bool m_repaired = false;
};

}  // namespace game
