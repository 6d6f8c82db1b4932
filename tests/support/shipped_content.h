#pragma once
// The game's own content as built into the binary, for tests that play on the
// numbers the game ships: the economy and the starting profile. A file that does
// not load fails the test that asked for it.

#include "content/economy_loader.h"
#include "game/state/player_data.h"

namespace testing_support {

content::EconomyContent ShippedEconomy();
game::Player ShippedStartingPlayer();

}  // namespace testing_support
