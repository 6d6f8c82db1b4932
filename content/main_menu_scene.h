#pragma once
// The menu scene "MainMenu". One object, "GameManager", carries the screen
// registry, the wallets, the campaign navigator, the profile holder and the
// bootstrap; "SoundManager" plays the clicks and the menu music; "UIManager"
// opens the main menu from its template when the scene starts. The navigator's dontDestroy keeps
// that object for the whole run, so wallets, selection and the quit-time save outlive the gameplay
// scene; a menu loaded again brings a copy that removes itself.

#include <vector>

#include "content/content_loader.h"
#include "content/economy_loader.h"

namespace game {
class CharactersData;
class MapsData;
class PlayerData;
}  // namespace game

namespace content {

// Builds the scene's objects; the scene manager calls it on each load.
// `skills` fill the animal selection screen's skills tab; `economy` gives the
// first-run gift, the advert reward, the upgrade steps and the survival pay the
// map screen tells.
void BuildMainMenu(game::MapsData& campaign, game::CharactersData& catalogue,
                   game::PlayerData& profile, const std::vector<SkillContent>& skills,
                   const EconomyContent& economy);

}  // namespace content
