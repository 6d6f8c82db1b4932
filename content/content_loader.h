#pragma once
// Reads the game's content files (campaign, catalogue, profile) into their
// assets. Content is checked as it is read: every member the records need is
// present with the right JSON type, no member is unknown (a misspelt member
// would otherwise be silently ignored), enumerations are written by name, and
// every Id equals its position. Invalid content yields one message naming the
// file, the entry and the fault, for example
//   content/campaign.json: maps[1].missionGroups[0].missions[3].animals[0].type:
//   unknown animal type "Tiger"
// and leaves the asset untouched.
//
// Each file has its loader's source (campaign_loader.cpp, catalogue_loader.cpp
// with the animals' numbers, profile_loader.cpp with the skills,
// terrain_loader.cpp, creature_loader.cpp, spawner_loader.cpp); they read
// through the checking reader of content_reader.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/terrain/terrain_generator.h"
#include "game/campaign/maps_data.h"
#include "game/spawner/vorn_object.h"

namespace creature_ai {
struct CreatureProfile;
}
namespace animal_controller {
struct AnimalStats;
}
namespace game {
class CharactersData;
class MapsData;
class PlayerData;
}  // namespace game

namespace content {

// `file` names the source in messages. Each returns the message, or nullopt
// when the content was valid and has been stored in the asset. The profile is
// both the asset's record and the starting profile a reset returns to.
std::optional<std::string> LoadCampaign(std::string_view text, std::string_view file,
                                        game::MapsData& campaign);
std::optional<std::string> LoadCatalogue(std::string_view text, std::string_view file,
                                         game::CharactersData& catalogue);
std::optional<std::string> LoadProfile(std::string_view text, std::string_view file,
                                       game::PlayerData& profile);

// The ground of the campaign's maps: named terrains made by the generator,
// and for every map of the campaign (by Id, with its name, so the two files
// cannot drift apart) the terrain it stands on.
struct NamedTerrain {
    std::string name;
    engine::TerrainSettings settings;
};
struct TerrainCatalogue {
    std::vector<NamedTerrain> terrains;
    std::vector<std::size_t> mapTerrains;  // by map Id: a position in terrains
};
// The skills the skills panel sells and a mission uses, in the order of the
// profile's skills (whose damage percentages and cool-downs they go with).
struct SkillContent {
    std::string name;
    std::string skillDetail;
    int priceDiamond = 0;
    std::string spriteSkill;
    float activeTime = 0.0f;  // seconds a used skill's bonus lasts
};
// One entry for every skill of the profile content, no more, no fewer.
std::optional<std::string> LoadSkills(std::string_view text, std::string_view file,
                                      const game::PlayerData& profile,
                                      std::vector<SkillContent>& skills);

std::optional<std::string> LoadTerrains(std::string_view text, std::string_view file,
                                        const game::MapsData& campaign, TerrainCatalogue& terrains);

// The hunted creatures: one profile for every animal kind (game::Animaltype),
// stored at the kind's value. Predators and large animals must give their
// attack; grazers may leave it out.
std::optional<std::string> LoadCreatures(std::string_view text, std::string_view file,
                                         std::vector<creature_ai::CreatureProfile>& creatures);

// The player's animals: the controller's numbers for every animal of the
// catalogue (by Id, with its name, so the two files cannot drift apart).
std::optional<std::string> LoadAnimalStats(std::string_view text, std::string_view file,
                                           const game::CharactersData& catalogue,
                                           std::vector<animal_controller::AnimalStats>& animals);

// The ambient life of the campaign's maps (spawner.json): the kinds, and for
// every map of the campaign the spawner's settings and biomes. A biome's
// textures must be layers of its map's terrain, its kinds must be listed, and
// every kind has its own SpawnID (the spawner counts kinds out by it).
struct SpawnerKind {
    std::string SpawnID;
    std::string ObjectName;
    std::optional<game::Animaltype> animaltype;  // huntable; none for scenery such as birds
    std::string icon;                            // the kind's picture, its radar marker
    game::VornObject::RarityEnum Rarity = game::VornObject::RarityEnum::Common;
    game::VornObject::HeightTypeEnum HeightType = game::VornObject::HeightTypeEnum::Land;
    bool GroupSpawning = false;
    int MinGroupAmount = 1, MaxGroupAmount = 3, GroupSpawnRadius = 50, MaxPopulation = 5;
    int MinSpawnElevation = 0, MaxSpawnElevation = 1000, MinSpawnHeight = 0, MaxSpawnHeight = 1;
    float SpawnYOffset = 0.0f;
};
struct SpawnerBiome {
    std::string name;
    std::vector<std::string> textures;
    int wildlifeOdds = 75, creaturesOdds = 20, npcOdds = 5;
    std::vector<std::size_t> wildlife, creatures, npc;  // positions in SpawnerCatalogue::kinds
};
struct SpawnerMap {
    float tick = 1.0f;  // seconds of game time between ticks
    int startingAmount = 10;
    int maxObjects = 20;
    int minRadius = 150, maxRadius = 300;
    float despawnRadius = 450.0f;
    int minSteepness = 0, maxSteepness = 40;
    bool nodes = false;  // groups parked under spawn nodes
    int nodeDeactivateDistance = 300;
    float nodeUpdateFrequency = 1.0f;
    int groundLayer = 0;  // the terrain's physics layer
    // The ground probe's ray, from this far above a point 50 units over the
    // player's height, this long: ground outside it is not found.
    float probeAbove = 100.0f;
    float probeLength = 200.0f;
    int aiLayer = -1;  // candidates this near other life on it are refused; -1: no test
    int aiDetectionDistance = 100;
    std::vector<SpawnerBiome> biomes;
};
struct SpawnerCatalogue {
    bool useSpawnIDs = false;  // the developer's spawn-by-ID panel (VornSystem::UseSpawnIDs)
    std::vector<SpawnerKind> kinds;
    std::vector<SpawnerMap> maps;  // by map Id
};
std::optional<std::string> LoadSpawner(std::string_view text, std::string_view file,
                                       const game::MapsData& campaign,
                                       const TerrainCatalogue& terrains, SpawnerCatalogue& spawner);

}  // namespace content
