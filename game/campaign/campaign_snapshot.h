#pragma once
// This subsystem's members of the control protocol's "state" reply, each as the reply writes
// it. The navigator is looked up, never created: none running reads as null.

#include "engine/storage/json.h"

namespace game {

class MapsData;

// Per map: name, unlock, selected, Completed, missionGroups; per group: name, modeType,
// unlock, selected, Completed, missions; per mission: name, unlock, selected, Completed.
engine::storage::Json CampaignSnapshot(const MapsData& campaign);
// {"map": 0, "group": 0, "mission": 0}: the live navigator's active ids, null for none.
engine::storage::Json NavigatorSnapshot();

}  // namespace game
