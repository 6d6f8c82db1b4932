#include "tests/support/sample_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/campaign/event_handler_maps.h"
#include "game/frontend/screen_manager.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/init_manager.h"
#include "game/state/my_initializer.h"
#include "game/state/player_data_manager.h"
#include "tests/support/sample_campaign.h"

namespace testing_support {

SampleAssets::SampleAssets() {
    FillCampaign(campaign, 2, 2, 3);
    for (const char* name : {"Lion", "Cheetah", "Leopard"}) {
        game::Characters& c = catalogue.characters.emplace_back();
        c.name = name;
        c.Id = static_cast<int>(catalogue.characters.size()) - 1;
    }
    profile.player.maxHuntAnimal = 3;
    profile.player.skills = {{10, 5.0f, false}, {20, 8.0f, false}};
}

void RegisterSampleMenu(SampleAssets& assets, const std::string& name) {
    engine::SceneManager::Register(name, [&assets] {
        engine::GameObject& manager = engine::GameObject::Create("GameManager");
        manager.AddComponent<game::ScreenManager>();
        manager.AddComponent<game::CoinManager>();
        manager.AddComponent<game::DiamondManager>();
        manager.AddComponent<game::EventHandlerMaps>().dontDestroy = true;
        manager.AddComponent<game::PlayerDataManager>().playerData = assets.profile;
        auto& bootstrap = manager.AddComponent<game::MyInitializer>();
        bootstrap.mapsData = assets.campaign;
        bootstrap.charactersData = assets.catalogue;
        bootstrap.playerData = assets.profile;
        manager.AddComponent<game::InitManager>();
    });
}

}  // namespace testing_support
