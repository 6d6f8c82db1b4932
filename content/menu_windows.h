#pragma once
// The menu scene's window and model templates. Templates outlive scenes, so
// they are made once per engine context, the first time a menu is built, and
// every later menu load instantiates the same ones. Object names follow the
// components' fields; window roots are named after their window.

#include <vector>

#include "content/content_loader.h"
#include "content/economy_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {
class CharactersData;
class MapsData;
class PlayerData;
}  // namespace game

namespace content {

struct MenuWindows {
    engine::Ref<engine::GameObject> mainMenu;             // "MainMenu", with "Privacypolicy"
    engine::Ref<engine::GameObject> exitDialog;           // "winExit"
    engine::Ref<engine::GameObject> settings;             // "winSettings"
    engine::Ref<engine::GameObject> topPanel;             // "winTopPanel"
    engine::Ref<engine::GameObject> characterSelection;   // "CharacterSelection"
    engine::Ref<engine::GameObject> mapSelection;         // "MapManager"
    engine::Ref<engine::GameObject> loading;              // "winLoading"
    std::vector<engine::Ref<engine::GameObject>> models;  // one per animal, named after it
};

// What the windows show: the map screen is laid out for the campaign's shape,
// the skills tab for the skills; the attributes tab steps as the economy says.
struct MenuAssets {
    const game::MapsData& campaign;
    game::CharactersData& catalogue;
    const game::PlayerData& profile;
    const std::vector<SkillContent>& skills;
    const EconomyContent& economy;
};

const MenuWindows& MenuTemplates(const MenuAssets& assets);
// The settings window's template, made once per engine context: the menus and the pause
// window open the same one.
engine::GameObject& SettingsWindow();
// With the installed content's campaign, profile, skills and economy.
const MenuWindows& MenuTemplates(game::CharactersData& catalogue);

}  // namespace content
