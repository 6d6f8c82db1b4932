#include "content/spawner_content.h"

#include <string>
#include <unordered_map>

#include "content/game_content.h"
#include "engine/core/assert.h"
#include "engine/core/template.h"

namespace content {
namespace {

// One plain template per scenery kind and engine context; templates live for the run.
const engine::GameObject& SceneryTemplate(const std::string& name) {
    // Looking up a new name inserts an empty Ref, so the single test below covers the first use as
    // well as a Ref that has become empty since.
    static std::unordered_map<std::string, engine::Ref<engine::GameObject>> made;
    engine::Ref<engine::GameObject>& kept = made[name];
    if (!kept) {
        kept = engine::Ref<engine::GameObject>(engine::Templates::Create(name));
    }
    return *kept;
}

// Positions index the same catalogue of kinds that InstallSpawner walks. Order and repeats are
// kept, so a position listed twice gives two entries.
game::VornObjectList Kinds(const std::vector<std::size_t>& positions) {
    game::VornObjectList kinds;
    for (std::size_t position : positions) {
        kinds.emplace_back(AmbientKind(position));
    }
    return kinds;
}

}  // namespace

game::VornSystem* InstallSpawner(engine::GameObject& vron, int mapId, SpawnerLinks links) {
    const CreatureTemplates& creatures = links.creatures;
    if (SpawnerIfInstalled() == nullptr) {
        return nullptr;
    }
    const SpawnerCatalogue& catalogue = Spawner();
    KESTROVA_ASSERT(mapId >= 0 && static_cast<std::size_t>(mapId) < catalogue.maps.size(),
                    "no spawner content for that map");
    const SpawnerMap& map = catalogue.maps[static_cast<std::size_t>(mapId)];

    for (std::size_t k = 0; k < catalogue.kinds.size(); ++k) {
        const SpawnerKind& entry = catalogue.kinds[k];
        const engine::GameObject* creature =
            entry.animaltype && creatures ? creatures(*entry.animaltype) : nullptr;
        const engine::GameObject& made = creature ? *creature : SceneryTemplate(entry.ObjectName);
        AmbientKind(k).ObjectToSpawn =
            engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&made));
    }

    game::VornSystem& spawner = vron.AddComponent<game::VornSystem>();
    using V = game::VornSystem;
    spawner.TerrainType = V::TerrainTypeEnum::HeightmapTerrain;
    spawner.PlayerTransformType = V::PlayerTransformTypeEnum::Stardard;
    spawner.PlayerSource = std::move(links.player);
    spawner.SpawnType = map.nodes ? V::SpawnTypeEnum::Node : V::SpawnTypeEnum::Stardard;
    spawner.UseSpawnIDs = catalogue.useSpawnIDs ? V::UseSpawnIDsEnum::Yes : V::UseSpawnIDsEnum::No;
    spawner.m_UpdateTickFrequency = map.tick;
    spawner.StartingAIAmount = map.startingAmount;
    spawner.m_MaxObjectsToSpawn = map.maxObjects;
    spawner.m_MinRadius = map.minRadius;
    spawner.m_MaxRadius = map.maxRadius;
    spawner.m_DespawnRadius = map.despawnRadius;
    spawner.minSteepness = map.minSteepness;
    spawner.maxSteepness = map.maxSteepness;
    spawner.SpawnNodeDeactivateDistance = map.nodeDeactivateDistance;
    spawner.SpawnNodeUpdateFrequency = map.nodeUpdateFrequency;
    spawner.TerrainInfoLayerMask = engine::LayerMask{1} << map.groundLayer;
    spawner.TerrainInfoRayAbove = map.probeAbove;
    spawner.TerrainInfoRayLength = map.probeLength;
    spawner.UseLayerDetection =
        map.aiLayer >= 0 ? V::UseLayerDetectionEnum::Yes : V::UseLayerDetectionEnum::No;
    spawner.AILayerMask = map.aiLayer >= 0 ? engine::LayerMask{1} << map.aiLayer : 0;
    spawner.AILayerMaskDectectionDistance = map.aiDetectionDistance;
    for (const SpawnerBiome& entry : map.biomes) {
        game::VornClass biome;
        biome.CategoryName = entry.name;
        biome.TerrainTextures = entry.textures;
        biome.WildlifeOdds = entry.wildlifeOdds;
        biome.CreaturesOdds = entry.creaturesOdds;
        biome.NPCOdds = entry.npcOdds;
        spawner.Biome.push_back(std::move(biome));
        spawner.BiomeList.push_back(
            {Kinds(entry.wildlife), Kinds(entry.creatures), Kinds(entry.npc)});
    }
    return &spawner;
}

}  // namespace content
