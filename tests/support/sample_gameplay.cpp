#include "tests/support/sample_gameplay.h"

#include "engine/core/scene_manager.h"

namespace testing_support {

SampleGameplay::SampleGameplay(SampleAssets& assets)
    : ground(std::make_shared<engine::TerrainData>()) {
    ground->SetHeightmapResolution(17);
    ground->SetSize({200.0f, 10.0f, 200.0f});
    engine::SceneManager::Register("Splash", [] {});
    RegisterSampleMenu(assets);
    engine::SceneManager::Register(content::kGameplayScene, [this, &assets] {
        content::BuildGameplay(
            assets.campaign, assets.catalogue, assets.profile, assets.economy, templates,
            {[this](int) { return ground; },
             [](game::Animaltype kind) {
                 creature_ai::CreatureProfile profile;
                 profile.kind = std::string(game::AnimaltypeName(kind));
                 return profile;
             },
             [](int) { return animal_controller::AnimalStats{}; }, nullptr, nullptr});
    });
}

}  // namespace testing_support

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/gameplay/ai_animal_controler.h"

namespace testing_support {

// The scenes are already registered at this point, but their builders read the assets only when a
// scene loads, so this change still counts. It alters the last mission of the 2 x 2 x 3 campaign:
// Play(1, 1, 2) hunts a Gazele and a Hyena instead of a Zebra.
MissionWorld::MissionWorld() {
    // Kinds besides the Zebras every mission hunts, so their templates exist too.
    assets.campaign.maps[1].missionGroups[1].missions[2].animals = {
        {game::Animaltype::Gazele, false, "models/gazelle", "icons/gazelle"},
        {game::Animaltype::Hyena, false, "models/hyena", "icons/hyena"}};
}

MissionWorld::~MissionWorld() {
    // The time scale is global, so a test that ends while it is changed would pass it on to the
    // next one.
    engine::Time::SetTimeScale(1.0f);
}

void MissionWorld::Play(int map, int group, int mission) {
    if (!menuLoaded) {
        engine::SceneManager::LoadScene("MainMenu");
        world.engine().RunFrames(2);
        menuLoaded = true;
    }
    game::EventHandlerMaps& navigator = game::EventHandlerMaps::Instance();
    // A map that is already active is not selected again; only the group and the mission are set
    // anew.
    if (navigator.ActiveMap() == nullptr || navigator.ActiveMap()->Id != map) {
        navigator.SelectMap(map);
    }
    navigator.ChangeMissionGroup(group);
    navigator.SelectMission(mission);
    engine::SceneManager::LoadScene(content::kGameplayScene);
    world.engine().RunFrames(2);
}

void MissionWorld::CloseBriefing() {
    Press(*engine::GameObject::Find("btnCloseBriefing")->GetComponent<engine::ui::Button>());
}

void MissionWorld::Frames(int count) {
    world.engine().RunFrames(count);
}

// Runs whole frames, so it may overshoot by part of one. The small tolerance keeps rounding in the
// summed frame times from costing an extra frame: waiting 1 s from 2.0 stops at 2.9999995. Game
// time has to be advancing, or the loop does not end.
void MissionWorld::Wait(float gameSeconds) {
    const double until = engine::Time::timeAsDouble() + gameSeconds;
    while (engine::Time::timeAsDouble() < until - 1e-6) {
        world.engine().RunFrame();
    }
}

game::GamePlay& MissionWorld::gamePlay() {
    return game::GamePlay::Instance();
}

std::vector<engine::Ref<creature_ai::CreatureAI>> MissionWorld::Creatures() {
    std::vector<engine::Ref<creature_ai::CreatureAI>> living;
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        // Dead creatures can still be in the scene, so being found is not enough.
        if (creature->alive()) {
            living.push_back(creature);
        }
    }
    return living;
}

void MissionWorld::Kill(creature_ai::CreatureAI& creature) {
    // Damage equal to the current health, with the player's transform passed along, so a player
    // has to exist.
    creature.Damage(creature.CurrentHealth, &gamePlay().player->transform(), 400.0f, false);
}

game::PopupHandler* MissionWorld::Window(game::PopupHandler::WindowType type) {
    for (const auto& popup : engine::FindObjectsOfType<game::PopupHandler>()) {
        if (popup->windowType == type) {
            return popup.get();
        }
    }
    return nullptr;
}

int MissionWorld::OpenWindows() {
    return static_cast<int>(engine::FindObjectsOfType<game::PopupHandler>().size());
}

// Calls the button directly, without the reachability check that MenuDevice::Click makes, so a
// covered button is pressed too.
void MissionWorld::Press(engine::ui::Button& button) {
    button.Press();
    world.engine().RunFrame();
}

// Needs an earlier Play, since building the gameplay scene fills the templates. The gazelle and
// hyena models are among them because the constructor put both kinds into a mission. On the 200 m
// ground, (100, 0, 100) is the middle.
creature_ai::CreatureAI& MissionWorld::SpawnExtra(game::Animaltype kind) {
    const char* model = kind == game::Animaltype::Zebra    ? "models/zebra"
                        : kind == game::Animaltype::Gazele ? "models/gazelle"
                                                           : "models/hyena";
    engine::GameObject& creature =
        engine::Instantiate(*scenes.templates->models.Find(model), glm::vec3(100.0f, 0.0f, 100.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return *creature.GetComponent<creature_ai::CreatureAI>();
}

}  // namespace testing_support
