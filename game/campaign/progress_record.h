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
#include "game/state/stored_value.h"

namespace game {

class MapsData;

// The record's tree, flags as the JSON strings "true" and "false".
engine::storage::Json BuildProgressRecord(const MapsData& campaign, std::string_view name);

// Copies the flags of `record` onto the campaign by position. Entries the
// record lacks leave their records as they are; entries beyond the campaign's
// shape are ignored with a warning line (a record from a larger campaign must
// not touch records that do not exist).
void ApplyProgressRecord(const engine::storage::Json& record, std::string_view name,
                         MapsData& campaign);

}  // namespace game
