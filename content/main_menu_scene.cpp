#include "content/main_menu_scene.h"

#include "content/menu_showcase.h"
#include "engine/core/game_object.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/screen_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/init_manager.h"
#include "game/state/my_initializer.h"
#include "game/state/player_data.h"
#include "game/state/player_data_manager.h"

namespace content {

void BuildMainMenu(game::MapsData& campaign, game::CharactersData& catalogue,
                   game::PlayerData& profile) {
    // The scene's creation callbacks run once the builder returns, so the
    // navigator and the bootstrap find their asset references set.
    engine::GameObject& manager = engine::GameObject::Create("GameManager");
    // The registry first: in a menu loaded again its creation callback removes
    // the copy before anything else on it is looked up.
    manager.AddComponent<game::ScreenManager>();
    manager.AddComponent<game::CoinManager>();
    manager.AddComponent<game::DiamondManager>();
    manager.AddComponent<game::EventHandlerMaps>().dontDestroy = true;
    manager.AddComponent<game::PlayerDataManager>().playerData = profile;
    game::MyInitializer& bootstrap = manager.AddComponent<game::MyInitializer>();
    bootstrap.mapsData = campaign;
    bootstrap.charactersData = catalogue;
    bootstrap.playerData = profile;
    manager.AddComponent<game::InitManager>();

    std::string model = "models/player_lion";
    for (const auto& character : catalogue.characters) {
        if (character.selected) {
            model = character.characterObject;
            break;
        }
    }
    BuildMenuShowcase(model);
}

}  // namespace content
