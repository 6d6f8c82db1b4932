#pragma once
// This subsystem's members of the control protocol's "state" reply. Outside the
// gameplay scene (no mission controller) each is null.

#include "engine/storage/json.h"

namespace game {

// {"Gold", "Daimond", "RewardXp", "DisplayTotalKills", "NoOFAnimals", "id",
//  "targets": [{"type": "Zebra", "iskilled": false}]}
engine::storage::Json MissionSnapshot();
// {"health", "startingHealth", "position": [x, y, z], "state": "Idle", "animation"}; null
// before the player's animal exists.
engine::storage::Json PlayerSnapshot();
// [{"id", "kind", "health", "alive", "position", "target", "animation"}] of every creature;
// "animation": {"name": "walk", "phase": 0.4}, null before its first frame is drawn.
engine::storage::Json CreaturesSnapshot();
// The open mission windows by root name: ["winPause"].
engine::storage::Json WindowsSnapshot();

}  // namespace game
