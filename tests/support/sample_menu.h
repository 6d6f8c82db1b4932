#pragma once
// A menu scene for game tests, laid out as the game's own: one "GameManager"
// carrying the screen registry, both wallets, the navigator (kept across
// loads), the profile holder and the bootstrap, wired to small assets.

#include <string>

#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"

namespace testing_support {

struct SampleAssets {
    SampleAssets();  // 2 maps of 2 groups of 3 missions, 3 animals, 2 skills
    game::MapsData campaign;
    game::CharactersData catalogue;
    game::PlayerData profile;
};

// Registers the scene under `name`.
void RegisterSampleMenu(SampleAssets& assets, const std::string& name = "MainMenu");

}  // namespace testing_support
