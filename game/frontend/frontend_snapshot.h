#pragma once
// This subsystem's members of the control protocol's "state" reply. The registry is looked
// up, never created: none running reads as null.

#include "engine/storage/json.h"

namespace game {

// The screen registry's value as an integer (the Screens enumerator's number).
engine::storage::Json ScreensSnapshot();

}  // namespace game
