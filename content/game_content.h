#pragma once
// The app's entry into the game: content and scenes.
//
// Install() reads the content files (built into the binary; a player's own
// copy of any of them from the folder $KESTROVA_CONTENT_DIR), checks them,
// keeps the data assets and the UI's content (ui_content.h) in the language
// for the rest of the run and registers the game's scenes with the engine.
// Invalid content returns a message naming the file and the entry, and
// registers no scene; the app should then stop with that message.
//
// Call once per engine context, after the preference store is in use and the
// data folder is set, before the first scene loads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/economy_loader.h"
#include "content/strings.h"
#include "engine/terrain/terrain_data.h"
#include "game/campaign/maps_data.h"
#include "packages/animal_controller/animal_stats.h"
#include "packages/creature_ai/creature_profile.h"

namespace game {
class CharactersData;
class MapsData;
class PlayerData;
class VornObject;
}  // namespace game

namespace content {

std::optional<std::string> Install(std::string_view language = kEnglish);

// What Install() reads, as one fingerprint of every content file's bytes (built in, or from
// $KESTROVA_CONTENT_DIR): 16 hex digits, or nullopt with *error when a file cannot be read. A
// recording of a run is played back only on the content it was made with.
std::optional<std::string> ContentHash(std::string* error);

// The scene the app loads first.
const char* FirstScene();  // "Splash", which loads "MainMenu"

// The shared assets of the last successful Install().
game::MapsData& Campaign();
game::CharactersData& Catalogue();
game::PlayerData& Profile();
const std::vector<SkillContent>& Skills();
const EconomyContent& Economy();

// The terrain a map of the campaign stands on (by map Id; an unknown Id
// asserts): its settings, and its data, generated on first use and shared
// from then on. Its base corner lies at the world origin.
const NamedTerrain& MapTerrain(int mapId);
std::shared_ptr<engine::TerrainData> MapTerrainData(int mapId);

// The hunted creatures' profile for a kind of animal.
const creature_ai::CreatureProfile& CreatureProfileOf(game::Animaltype kind);
// The controller's numbers for an animal of the catalogue (by Id; an unknown
// Id asserts).
const animal_controller::AnimalStats& AnimalStatsOf(int characterId);
// The ambient life of every map (spawner_content.h puts it to work); null
// before a successful Install().
const SpawnerCatalogue* SpawnerIfInstalled();
const SpawnerCatalogue& Spawner();
// The data asset of the kind at that position of Spawner().kinds, shared by
// every spawner of the run (its population is live state).
game::VornObject& AmbientKind(std::size_t position);

}  // namespace content
