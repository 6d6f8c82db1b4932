#pragma once
// Members of the control protocol's "state" reply that the game state
// provides, each as the reply writes it. The live components are looked up,
// never created: a part of the game that is not running reads as null.

#include "engine/storage/json.h"

namespace content {

// The ten preference keys, in declaration order, keyed by their stored text,
// each read with its own type: {"FirstRun": 1, ..., "totalkils_": 0}.
engine::storage::Json PreferencesJson();
// The in-memory profile, members as in the profile file.
engine::storage::Json ProfileJson();
// [{"name": "...", "unlock": true, "selected": true}, ...]
engine::storage::Json CatalogueJson();
// Every map with its flags, its groups (with "modeType") and their missions.
engine::storage::Json CampaignJson();
// {"map": 0, "group": 0, "mission": 0} from the live navigator (null ids for
// none), or null when no navigator is live.
engine::storage::Json NavigatorJson();
// The screen registry's value as an integer, or null when none is live.
engine::storage::Json ScreensJson();
// The live wallets' balances, or null each when no wallet is live.
engine::storage::Json CoinsJson();
engine::storage::Json DiamondsJson();

}  // namespace content
