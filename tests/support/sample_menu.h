#pragma once
// The game's own menu scene (content::BuildMainMenu) wired to small assets,
// so game tests run on the layout the game ships.

#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/economy_loader.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"

namespace testing_support {

struct SampleAssets {
    // 2 maps of 2 groups of 3 missions, 3 animals, 2 skills; the economy and the
    // starting profile the game ships.
    SampleAssets();
    game::MapsData campaign;
    game::CharactersData catalogue;
    game::PlayerData profile;
    std::vector<content::SkillContent> skills;  // one per skill of the profile
    content::EconomyContent economy;
};

// Registers the scene under `name`.
void RegisterSampleMenu(SampleAssets& assets, const std::string& name = "MainMenu");

}  // namespace testing_support
