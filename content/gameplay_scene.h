#pragma once
// The gameplay scene: one mission of the campaign on the navigator's active
// map. Built by content code on every load: the map's terrain, where the
// player's animal starts and the spawn points around it (spawn_layout.h), the briefing, the
// touch controls, the target icons' slots, the ambient spawner's object, the
// mission's sounds and the mission controller wired to all of it. The
// templates it uses (the HUD, the three windows, the target icon, the
// creatures and the player's animals) are made once per run, on the first
// load, so a label written on a window template stays for the run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/economy_loader.h"
#include "content/gameplay_scene_name.h"
#include "content/spawn_layout.h"
#include "content/world_content.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/terrain/terrain_data.h"
#include "game/campaign/maps_data.h"
#include "game/gameplay/model_templates.h"
#include "packages/animal_controller/animal_stats.h"
#include "packages/creature_ai/creature_profile.h"

namespace game {
class CharactersData;
class MapsData;
class PlayerData;
}  // namespace game

namespace content {

struct GameplaySceneSettings {
    SpawnLayoutSettings spawns;
};

// What the first load makes and every later load uses.
struct GameplayTemplates {
    game::ModelTemplates models;          // creatures and the player's animals, by model name
    engine::Ref<engine::GameObject> hud;  // winTopGamePlay
    engine::Ref<engine::GameObject> winPause;
    engine::Ref<engine::GameObject> winLevelUp;
    engine::Ref<engine::GameObject> winLevelFailed;
    engine::Ref<engine::GameObject> targetIcon;  // AiImage
    // The start and spawn points of each ground played, worked out at its first load.
    std::vector<std::pair<std::shared_ptr<const engine::TerrainData>, SpawnLayout>> layouts;
};

// Refuses content the scene cannot play: a mission with more targets than the
// HUD has icon slots (ui/target_icons.json). The message names the file and the mission.
std::optional<std::string> CheckGameplayContent(const game::MapsData& campaign);

// Where the scene takes its data from (the game's: MapTerrainData,
// CreatureProfileOf, AnimalStatsOf, InstallPlayerSkills).
struct GameplaySources {
    std::function<std::shared_ptr<engine::TerrainData>(int mapId)> terrain;
    std::function<creature_ai::CreatureProfile(game::Animaltype kind)> creature;
    std::function<animal_controller::AnimalStats(int characterId)> animal;
    // Put on the player's animal and the HUD once both exist (the game's: the skills).
    std::function<void(engine::GameObject& player, engine::GameObject& hud)> playerReady;
    // The world a mission is played in; without it every mission is a clear noon.
    std::function<ResolvedWorld(const game::MissionWorld& mission, game::Mode mode)> world;
};

// Builds the scene's objects; `templates` is filled by the first call.
void BuildGameplay(game::MapsData& campaign, game::CharactersData& catalogue,
                   game::PlayerData& profile, const EconomyContent& economy,
                   std::unique_ptr<GameplayTemplates>& templates, const GameplaySources& sources,
                   const GameplaySceneSettings& settings = {});

}  // namespace content
