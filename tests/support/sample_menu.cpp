#include "tests/support/sample_menu.h"

#include "content/main_menu_scene.h"
#include "engine/core/scene_manager.h"
#include "tests/support/sample_campaign.h"
#include "tests/support/shipped_content.h"

namespace testing_support {

SampleAssets::SampleAssets() {
    FillCampaign(campaign, 2, 2, 3);
    for (const char* name : {"Lion", "Cheetah", "Leopard"}) {
        game::Characters& c = catalogue.characters.emplace_back();
        c.name = name;
        c.Id = static_cast<int>(catalogue.characters.size()) - 1;
    }
    profile.startingPlayer = ShippedStartingPlayer();
    profile.player.maxHuntAnimal = 3;
    profile.player.skills = {{10, 5.0f, false}, {20, 8.0f, false}};
    skills = {{"Pounce", "A leap that hits harder.", 20, "skills/pounce", 3.0f},
              {"Roar", "Scares the herd.", 50, "skills/roar", 4.0f}};
    economy = ShippedEconomy();
}

void RegisterSampleMenu(SampleAssets& assets, const std::string& name) {
    engine::SceneManager::Register(name, [&assets] {
        content::BuildMainMenu(assets.campaign, assets.catalogue, assets.profile, assets.skills,
                               assets.economy);
    });
}

}  // namespace testing_support
