#include "content/game_content.h"

#include <memory>

#include "content/content_files.h"
#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "content/options_loader.h"
#include "content/splash_scene.h"
#include "content/ui_content.h"
#include "content/upgrade_panels.h"
#include "content/world_content.h"
#include "engine/core/assert.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/fingerprint.h"
#include "game/campaign/maps_data.h"
#include "game/spawner/vorn_object.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"

namespace content {
namespace {

struct Assets {
    game::MapsData campaign;
    game::CharactersData catalogue;
    game::PlayerData profile;
    std::vector<SkillContent> skills;
    EconomyContent economy;
    TerrainCatalogue terrains;
    std::vector<creature_ai::CreatureProfile> creatures;          // by animal kind
    std::vector<animal_controller::AnimalStats> animalStats;      // by catalogue Id
    std::vector<std::shared_ptr<engine::TerrainData>> generated;  // by terrain, made on demand
    std::unique_ptr<GameplayTemplates> gameplay;                  // made by the first gameplay load
    SpawnerCatalogue spawner;
    WorldContent world;
    // Filled in the order of spawner.kinds, so one position addresses both lists.
    std::vector<std::unique_ptr<game::VornObject>> ambientKinds;  // by position in spawner.kinds
};

// The assets live for the run; a later Install replaces them (tests install
// once per engine context).
std::unique_ptr<Assets>& Installed() {
    // Null until the first successful Install. It is returned by reference so that Install can
    // replace the set.
    static std::unique_ptr<Assets> assets;
    return assets;
}

template <class Asset>
std::optional<std::string> Load(const std::string& fileName,
                                std::optional<std::string> (*load)(std::string_view,
                                                                   std::string_view, Asset&),
                                Asset& asset) {
    std::string error;
    const auto source = ReadContentFile(fileName, &error);
    if (!source) {
        return error;
    }
    return load(source->text, source->label, asset);
}

// The settings window shows every action by its caption, and every language offered by name.
std::optional<std::string> CheckOptionTexts() {
    std::string error;
    const OptionsContent* options = InstalledOptions(&error);
    if (options == nullptr) {
        return error;
    }
    const engine::TextTable& english = Ui().english;
    for (std::size_t i = 0; i < options->actionTexts.size(); ++i) {
        if (!english.contains(options->actionTexts[i])) {
            return "content/options.json: actions[" + std::to_string(i) +
                   "].text: unknown text key \"" + options->actionTexts[i] +
                   "\" (content/strings/en.json has none)";
        }
    }
    for (std::size_t i = 0; i < options->languages.size(); ++i) {
        const std::string& code = options->languages[i];
        if (!HasLanguage(code) || !english.contains("languages." + code)) {
            return "content/options.json: languages[" + std::to_string(i) + "]: the language \"" +
                   code + "\" needs its strings file and a name under \"languages\" in English";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ContentHash(std::string* error) {
    engine::storage::Fingerprint fingerprint;
    for (const std::string_view name : EmbeddedNames()) {
        const auto source = ReadContentFile(std::string(name), error);
        if (!source) {
            return std::nullopt;
        }
        fingerprint.AddPart(name).AddPart(source->text);
    }
    return fingerprint.hex();
}

std::optional<std::string> Install(std::string_view language) {
    // First: the other content is checked against the screens (the HUD's icon slots).
    if (auto error = InstallUi(language)) {
        return error;
    }
    if (auto error = CheckOptionTexts()) {
        return error;
    }
    auto assets = std::make_unique<Assets>();
    if (auto error = Load("campaign.json", &LoadCampaign, assets->campaign)) {
        return error;
    }
    if (auto error = Load("catalogue.json", &LoadCatalogue, assets->catalogue)) {
        return error;
    }
    if (auto error = Load("profile.json", &LoadProfile, assets->profile)) {
        return error;
    }
    if (auto error = Load("economy.json", &LoadEconomy, assets->economy)) {
        return error;
    }
    if (auto error = Load("creatures.json", &LoadCreatures, assets->creatures)) {
        return error;
    }
    std::string readError;
    const auto animals = ReadContentFile("animals.json", &readError);
    if (!animals) {
        return readError;
    }
    if (auto error = LoadAnimalStats(animals->text, animals->label, assets->catalogue,
                                     assets->animalStats)) {
        return error;
    }
    const auto skills = ReadContentFile("skills.json", &readError);
    if (!skills) {
        return readError;
    }
    if (auto error = LoadSkills(skills->text, skills->label, assets->profile, assets->skills)) {
        return error;
    }
    const auto terrains = ReadContentFile("terrains.json", &readError);
    if (!terrains) {
        return readError;
    }
    if (auto error =
            LoadTerrains(terrains->text, terrains->label, assets->campaign, assets->terrains)) {
        return error;
    }
    if (auto error = CheckGameplayContent(assets->campaign)) {
        return error;
    }
    if (auto error = Load("world.json", &LoadWorld, assets->world)) {
        return error;
    }
    if (auto error = CheckMissionWorlds(assets->campaign, assets->world)) {
        return error;
    }
    assets->generated.resize(assets->terrains.terrains.size());
    const auto spawner = ReadContentFile("spawner.json", &readError);
    if (!spawner) {
        return readError;
    }
    if (auto error = LoadSpawner(spawner->text, spawner->label, assets->campaign, assets->terrains,
                                 assets->spawner)) {
        return error;
    }
    for (const SpawnerKind& entry : assets->spawner.kinds) {
        auto kind = std::make_unique<game::VornObject>();
        kind->SetName(entry.SpawnID);
        kind->ObjectName = entry.ObjectName;
        kind->VornObjectIcon = entry.icon;
        kind->SpawnID = entry.SpawnID;
        kind->SpawnYOffset = entry.SpawnYOffset;
        kind->MinSpawnHeight = entry.MinSpawnHeight;
        kind->MaxSpawnHeight = entry.MaxSpawnHeight;
        kind->GroupSpawnRadius = entry.GroupSpawnRadius;
        kind->MinGroupAmount = entry.MinGroupAmount;
        kind->MaxGroupAmount = entry.MaxGroupAmount;
        kind->MaxPopulation = entry.MaxPopulation;
        kind->MinSpawnElevation = entry.MinSpawnElevation;
        kind->MaxSpawnElevation = entry.MaxSpawnElevation;
        kind->GroupSpawning = entry.GroupSpawning ? game::VornObject::YesNoEnum::Yes
                                                  : game::VornObject::YesNoEnum::No;
        kind->Rarity = entry.Rarity;
        kind->HeightType = entry.HeightType;
        assets->ambientKinds.push_back(std::move(kind));
    }
    assets->campaign.SetName("campaign");
    assets->catalogue.SetName("catalogue");
    assets->profile.SetName("profile");
    for (game::Characters& character : assets->catalogue.characters) {
        character.playerLevelsDetails = assets->campaign;
    }
    Assets& kept = *assets;
    Installed() = std::move(assets);
    // The build order: 0 the splash, 1 the menu, 2 the gameplay scene (the
    // result windows' next button loads index 2).
    engine::SceneManager::Register(kSplashScene, &BuildSplash);
    engine::SceneManager::Register("MainMenu", [&kept] {
        BuildMainMenu(kept.campaign, kept.catalogue, kept.profile, kept.skills, kept.economy);
    });
    engine::SceneManager::Register(kGameplayScene, [&kept] {
        BuildGameplay(kept.campaign, kept.catalogue, kept.profile, kept.economy, kept.gameplay,
                      {&MapTerrainData, &CreatureProfileOf, &AnimalStatsOf,
                       [](engine::GameObject& player, engine::GameObject& hud) {
                           InstallPlayerSkills(player, hud.transform());
                       },
                       [&kept](const game::MissionWorld& mission, game::Mode mode) {
                           return ResolveWorld(mission, mode, kept.world);
                       }});
    });
    return std::nullopt;
}

const char* FirstScene() {
    return kSplashScene;
}

game::MapsData& Campaign() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->campaign;
}

game::CharactersData& Catalogue() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->catalogue;
}

game::PlayerData& Profile() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->profile;
}

const std::vector<SkillContent>& Skills() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->skills;
}

const EconomyContent& Economy() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->economy;
}

// Goes from map Id to terrain through a list of positions. With mapTerrains {0, 2, 0}, map 1
// stands on terrains[2], and maps 0 and 2 share terrains[0].
const NamedTerrain& MapTerrain(int mapId) {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    const TerrainCatalogue& terrains = Installed()->terrains;
    KESTROVA_ASSERT(mapId >= 0 && static_cast<std::size_t>(mapId) < terrains.mapTerrains.size(),
                    "no map with that Id");
    return terrains.terrains[terrains.mapTerrains[static_cast<std::size_t>(mapId)]];
}

// For callers that may run before Install and can do without a spawner; the others use Spawner,
// which asserts.
const SpawnerCatalogue* SpawnerIfInstalled() {
    return Installed() ? &Installed()->spawner : nullptr;
}

const SpawnerCatalogue& Spawner() {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    return Installed()->spawner;
}

game::VornObject& AmbientKind(std::size_t position) {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    KESTROVA_ASSERT(position < Installed()->ambientKinds.size(), "no ambient kind there");
    return *Installed()->ambientKinds[position];
}

// The reference from MapTerrain points into the terrains list, so its distance from the list's
// start is the terrain's position, which is also its slot in generated. If map 1 stands on
// terrains[2], the distance is 2.
std::shared_ptr<engine::TerrainData> MapTerrainData(int mapId) {
    const NamedTerrain& terrain = MapTerrain(mapId);
    auto& made =
        Installed()
            ->generated[static_cast<std::size_t>(&terrain - Installed()->terrains.terrains.data())];
    if (!made) {
        made = std::make_shared<engine::TerrainData>();
        made->SetName(terrain.name);
        engine::GenerateTerrain(terrain.settings, *made);
    }
    return made;
}

// The kind's numeric value is the index, matching how LoadCreatures stores the profiles.
const creature_ai::CreatureProfile& CreatureProfileOf(game::Animaltype kind) {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    const auto at = static_cast<std::size_t>(kind);
    KESTROVA_ASSERT(at < Installed()->creatures.size(), "no such animal kind");
    return Installed()->creatures[at];
}

// An Id equals its position in the catalogue, so it serves as the index directly.
const animal_controller::AnimalStats& AnimalStatsOf(int characterId) {
    KESTROVA_ASSERT(Installed() != nullptr, "content::Install has not succeeded");
    const auto& stats = Installed()->animalStats;
    KESTROVA_ASSERT(characterId >= 0 && static_cast<std::size_t>(characterId) < stats.size(),
                    "no animal with that Id in the catalogue");
    return stats[static_cast<std::size_t>(characterId)];
}

}  // namespace content
