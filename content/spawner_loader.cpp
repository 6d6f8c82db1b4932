#include <algorithm>
#include <utility>
#include <vector>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "game/campaign/maps_data.h"

namespace content {
namespace {

using reading::CampaignMaps;
using reading::Child;
using reading::Element;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;
using reading::ReadContent;
using reading::RefuseRepeat;

std::optional<game::VornObject::RarityEnum> RarityFromName(std::string_view name) {
    using R = game::VornObject::RarityEnum;
    for (auto [text, rarity] : {std::pair{"Common", R::Common}, std::pair{"Uncommon", R::Uncommon},
                                std::pair{"Rare", R::Rare}, std::pair{"UltraRare", R::UltraRare}}) {
        if (name == text) {
            return rarity;
        }
    }
    return std::nullopt;
}

std::optional<game::VornObject::HeightTypeEnum> HeightTypeFromName(std::string_view name) {
    using H = game::VornObject::HeightTypeEnum;
    for (auto [text, type] :
         {std::pair{"Land", H::Land}, std::pair{"Air", H::Air}, std::pair{"Water", H::Water}}) {
        if (name == text) {
            return type;
        }
    }
    return std::nullopt;
}

// lo <= hi, both members of the same record.
void Ordered(ObjectReader& in, std::string_view lowKey, int low, std::string_view highKey,
             int high) {
    if (low > high) {
        in.Fail(Child(in.path(), highKey), "is " + std::to_string(high) + ", below " +
                                               std::string(lowKey) + " " + std::to_string(low));
    }
}

SpawnerKind ReadSpawnerKind(ObjectReader& in) {
    SpawnerKind kind;
    kind.SpawnID = in.Name("SpawnID");
    kind.ObjectName = in.Name("ObjectName");
    if (in.Optional("animaltype") != nullptr) {
        kind.animaltype =
            in.Enumerator<game::Animaltype>("animaltype", &game::AnimaltypeFromName, "animal type");
    }
    kind.icon = in.Name("icon");
    kind.Rarity = in.Enumerator<game::VornObject::RarityEnum>("Rarity", &RarityFromName, "rarity");
    kind.HeightType = in.Enumerator<game::VornObject::HeightTypeEnum>(
        "HeightType", &HeightTypeFromName, "height type");
    kind.GroupSpawning = in.Flag("GroupSpawning");
    constexpr int kBig = 100000;
    kind.MinGroupAmount = in.IntIn("MinGroupAmount", 1, 1000, kind.MinGroupAmount);
    kind.MaxGroupAmount = in.IntIn("MaxGroupAmount", 1, 1000, kind.MaxGroupAmount);
    Ordered(in, "MinGroupAmount", kind.MinGroupAmount, "MaxGroupAmount", kind.MaxGroupAmount);
    kind.GroupSpawnRadius = in.IntIn("GroupSpawnRadius", 0, kBig, kind.GroupSpawnRadius);
    kind.MaxPopulation = in.IntIn("MaxPopulation", 0, kBig, kind.MaxPopulation);
    kind.MinSpawnElevation = in.IntIn("MinSpawnElevation", -kBig, kBig, kind.MinSpawnElevation);
    kind.MaxSpawnElevation = in.IntIn("MaxSpawnElevation", -kBig, kBig, kind.MaxSpawnElevation);
    Ordered(in, "MinSpawnElevation", kind.MinSpawnElevation, "MaxSpawnElevation",
            kind.MaxSpawnElevation);
    kind.MinSpawnHeight = in.IntIn("MinSpawnHeight", 0, kBig, kind.MinSpawnHeight);
    kind.MaxSpawnHeight = in.IntIn("MaxSpawnHeight", 0, kBig, kind.MaxSpawnHeight);
    Ordered(in, "MinSpawnHeight", kind.MinSpawnHeight, "MaxSpawnHeight", kind.MaxSpawnHeight);
    kind.SpawnYOffset = in.Number("SpawnYOffset", -kBig, kBig, 0.0f);
    return kind;
}

std::vector<std::string> ReadNames(ObjectReader& in, std::string_view key) {
    const Json& value = in.Required(key);
    const std::string path = Child(in.path(), key);
    if (!value.is_array()) {
        in.Fail(path, "must be an array of names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string() || value[i].get<std::string>().empty()) {
            in.Fail(Element(path, i), "must be a non-empty string");
        }
        names.push_back(value[i].get<std::string>());
    }
    return names;
}

std::vector<std::size_t> ReadKindList(ObjectReader& in, std::string_view key,
                                      const std::vector<SpawnerKind>& kinds) {
    const Json* listed = in.Optional(key);
    if (listed == nullptr) {
        return {};
    }
    std::vector<std::size_t> positions;
    const std::vector<std::string> names = ReadNames(in, key);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const SpawnerKind& k) {
            return k.SpawnID == names[i];
        });
        if (found == kinds.end()) {
            in.Fail(Element(Child(in.path(), key), i), "unknown kind " + Quoted(names[i]));
        }
        positions.push_back(static_cast<std::size_t>(found - kinds.begin()));
    }
    return positions;
}

SpawnerBiome ReadSpawnerBiome(ObjectReader& in, const std::vector<SpawnerKind>& kinds,
                              const engine::TerrainSettings& terrain,
                              const std::string& terrainName) {
    SpawnerBiome biome;
    biome.name = in.Name("name");
    biome.textures = ReadNames(in, "textures");
    if (biome.textures.empty()) {
        in.Fail(Child(in.path(), "textures"), "a biome needs at least one texture layer");
    }
    for (std::size_t i = 0; i < biome.textures.size(); ++i) {
        const bool known = std::any_of(
            terrain.layers.begin(), terrain.layers.end(),
            [&](const engine::TerrainLayerRule& l) { return l.name == biome.textures[i]; });
        if (!known) {
            in.Fail(Element(Child(in.path(), "textures"), i), "terrain " + Quoted(terrainName) +
                                                                  " has no texture layer " +
                                                                  Quoted(biome.textures[i]));
        }
    }
    biome.wildlifeOdds = in.IntIn("wildlifeOdds", 0, 1000000, biome.wildlifeOdds);
    biome.creaturesOdds = in.IntIn("creaturesOdds", 0, 1000000, biome.creaturesOdds);
    biome.npcOdds = in.IntIn("npcOdds", 0, 1000000, biome.npcOdds);
    if (biome.wildlifeOdds + biome.creaturesOdds + biome.npcOdds == 0) {
        in.Fail(Child(in.path(), "wildlifeOdds"), "the three odds add up to 0");
    }
    biome.wildlife = ReadKindList(in, "wildlife", kinds);
    biome.creatures = ReadKindList(in, "creatures", kinds);
    biome.npc = ReadKindList(in, "npc", kinds);
    return biome;
}

SpawnerMap ReadSpawnerMap(ObjectReader& in, const std::vector<SpawnerKind>& kinds,
                          const NamedTerrain& terrain) {
    SpawnerMap map;
    map.tick = in.Number("tick", 0.01, 3600, map.tick);
    map.startingAmount = in.IntIn("startingAmount", 0, 10000, map.startingAmount);
    map.maxObjects = in.IntIn("maxObjects", 0, 100000, map.maxObjects);
    map.minRadius = in.IntIn("minRadius", 0, 100000, map.minRadius);
    map.maxRadius = in.IntIn("maxRadius", 1, 100000, map.maxRadius);
    Ordered(in, "minRadius", map.minRadius, "maxRadius", map.maxRadius);
    map.despawnRadius = in.Number("despawnRadius", 1, 1e6, map.despawnRadius);
    if (map.despawnRadius <= static_cast<float>(map.maxRadius)) {
        // New objects would be taken away by the tick that made them.
        in.Fail(Child(in.path(), "despawnRadius"), "must be beyond maxRadius");
    }
    map.minSteepness = in.IntIn("minSteepness", 0, 90, map.minSteepness);
    map.maxSteepness = in.IntIn("maxSteepness", 0, 90, map.maxSteepness);
    Ordered(in, "minSteepness", map.minSteepness, "maxSteepness", map.maxSteepness);
    map.nodes = in.Flag("nodes");
    map.nodeDeactivateDistance =
        in.IntIn("nodeDeactivateDistance", 0, 100000, map.nodeDeactivateDistance);
    map.nodeUpdateFrequency = in.Number("nodeUpdateFrequency", 0.01, 3600, map.nodeUpdateFrequency);
    map.groundLayer = in.IntIn("groundLayer", 0, 31, map.groundLayer);
    map.probeAbove = in.Number("probeAbove", 0, 100000, map.probeAbove);
    map.probeLength = in.Number("probeLength", 1, 200000, map.probeLength);
    map.aiLayer = in.IntIn("aiLayer", -1, 31, map.aiLayer);
    map.aiDetectionDistance = in.IntIn("aiDetectionDistance", 0, 100000, map.aiDetectionDistance);
    const std::size_t count = in.Objects("biomes", [&](ObjectReader& biome, std::size_t) {
        map.biomes.push_back(ReadSpawnerBiome(biome, kinds, terrain.settings, terrain.name));
    });
    if (count == 0) {
        in.Fail(Child(in.path(), "biomes"), "a map needs at least one biome");
    }
    return map;
}

}  // namespace

std::optional<std::string> LoadSpawner(std::string_view text, std::string_view file,
                                       const game::MapsData& campaign,
                                       const TerrainCatalogue& terrains,
                                       SpawnerCatalogue& spawner) {
    SpawnerCatalogue read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        read.useSpawnIDs = root.Flag("UseSpawnIDs");
        root.Objects("kinds", [&](ObjectReader& kind, std::size_t) {
            read.kinds.push_back(ReadSpawnerKind(kind));
            RefuseRepeat(kind, read.kinds, "SpawnID", "kind with SpawnID",
                         [](const SpawnerKind& k) { return k.SpawnID; });
        });
        CampaignMaps(root, campaign, [&](ObjectReader& map, std::size_t i) {
            if (i >= terrains.mapTerrains.size()) {
                map.Fail(map.path(), "the terrains give map " + std::to_string(i) + " no ground");
            }
            read.maps.push_back(
                ReadSpawnerMap(map, read.kinds, terrains.terrains[terrains.mapTerrains[i]]));
        });
    });
    if (!error) {
        spawner = std::move(read);
    }
    return error;
}

}  // namespace content
