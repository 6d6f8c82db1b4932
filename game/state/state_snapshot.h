#pragma once
// This subsystem's members of the control protocol's "state" reply, each as the reply writes
// it. Live components are looked up, never created: a wallet that is not running reads as null.

#include "engine/storage/json.h"

namespace game {

class CharactersData;
class PlayerData;

// The ten preference keys, in declaration order, keyed by their stored text, each read with
// its own type: {"FirstRun": 1, ..., "totalkils_": 0}.
engine::storage::Json PreferencesSnapshot();
// The live wallets' balances.
engine::storage::Json CoinsSnapshot();
engine::storage::Json DiamondsSnapshot();
// The in-memory profile, members as in the profile file.
engine::storage::Json ProfileSnapshot(const PlayerData& profile);
// [{"name": "Lion", "unlock": true, "selected": true}, ...] in catalogue order.
engine::storage::Json CatalogueSnapshot(const CharactersData& catalogue);

}  // namespace game
