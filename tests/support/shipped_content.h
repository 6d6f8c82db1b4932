#pragma once
// The game's own content as built into the binary, for tests that play on the
// numbers the game ships: the economy, the starting profile and the controls. A file that does
// not load fails the test that asked for it.

#include "content/economy_loader.h"
#include "content/options_loader.h"
#include "game/state/player_data.h"

namespace testing_support {

content::EconomyContent ShippedEconomy();
game::Player ShippedStartingPlayer();
content::OptionsContent ShippedOptions();
// The actions' default keys and buttons bound in the current engine's input, as a first start
// of the game binds them.
void BindShippedControls();

}  // namespace testing_support
