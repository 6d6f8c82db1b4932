#pragma once
// This subsystem's member of the control protocol's "state" reply: null outside a mission.

#include "engine/storage/json.h"

namespace game {

// {"timeOfDay": 6.4, "sunElevation": 5.1, "weather": "clear"}: hours, degrees, the name.
engine::storage::Json WorldSnapshot();

}  // namespace game
