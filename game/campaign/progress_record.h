#pragma once
// The campaign progress record: the unlock, selected and Completed flags of
// every map, group and mission, tied to the records by position only. Stored
// as single-line JSON under the preference "SaveMapData"; devices that ran the
// game before hold records in exactly this shape.
//
//   {"Maps<name>":[ {"unlock":"true", "selected":"true", "Completed":"false",
//                    "MissionGroups":[ {..., "Missions":[ {...} ]} ]} ]}

#include <string>
#include <string_view>

#include "engine/storage/json.h"
#include "game/common/stored_value.h"

namespace game {

class MapsData;

// The record's tree, flags as the JSON strings "true" and "false".
engine::storage::Json BuildProgressRecord(const MapsData& campaign, std::string_view name);

// Copies the flags of `record` onto the campaign by position, flag by flag.
// Entries the record lacks leave their records as they are. True when the
// record was read with repairs, each a warning line naming the member: a flag
// missing (it reads as false) or not a string (it reads by its text), an
// unknown member, an entry that is not an object or a list that is missing or
// not one (their records keep their flags), entries beyond the campaign's
// shape (ignored: a record from a larger campaign must not touch records that
// do not exist).
bool ApplyProgressRecord(const engine::storage::Json& record, std::string_view name,
                         MapsData& campaign);

}  // namespace game
