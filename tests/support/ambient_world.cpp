#include "tests/support/ambient_world.h"

#include "content/ui_content.h"
#include "engine/core/template.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "game/spawner/vorn_pool.h"

namespace testing_support {

engine::GameObject& AddFlatTerrain(const std::string& westLayer, const std::string& eastLayer) {
    engine::GameObject& object = engine::GameObject::Create("Terrain");
    object.SetLayer(kGroundLayer);
    // A terrain extends from its corner, so moving it by half its size, to -1000 on both axes,
    // puts its centre on the origin.
    object.transform().SetPosition({-kTerrainSize / 2, 0.0f, -kTerrainSize / 2});
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(17);
    data->SetSize({kTerrainSize, 100.0f, kTerrainSize});
    // Heights are fractions of the terrain's 100 m, so 10 m is stored as 0.1 in each of the 17 *
    // 17 samples.
    data->SetHeights(std::vector<float>(17 * 17, kGroundHeight / 100.0f));
    data->SetTerrainLayers({westLayer, eastLayer});
    data->SetAlphamapResolution(8);
    // Columns run along x: 0 to 3 give full weight to the west layer, 4 to 7 to the east one, with
    // the border at x = 0.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            data->SetAlphamap(column, row,
                              column < 4 ? std::vector<float>{1, 0} : std::vector<float>{0, 1});
        }
    }
    object.AddComponent<engine::Terrain>().terrainData = data;
    object.AddComponent<engine::TerrainCollider>();
    return object;
}

AmbientWorld::AmbientWorld() {
    engine::EngineSettings settings;
    settings.seed = 7;
    engine = std::make_unique<engine::Engine>(settings);
    content::UseUi();
    engine::PhysicsModule::Install();
    terrain = &AddFlatTerrain();
    player = &engine::GameObject::Create("Player");
    player->transform().SetPosition({0.0f, kGroundHeight, 0.0f});
}

AmbientWorld::~AmbientWorld() {
    // The engine goes first, while the kinds its spawners point to still exist; as a member, the
    // vector of kinds is destroyed only after this body.
    engine.reset();
    game::VornPool::Clear();
}

game::VornObject& AmbientWorld::AddKind(const std::string& name) {
    auto kind = std::make_unique<game::VornObject>();
    kind->ObjectName = name;
    kind->SpawnID = name;
    kind->ObjectToSpawn = engine::Ref<engine::GameObject>(engine::Templates::Create(name));
    kind->MaxPopulation = 1000;
    kinds.push_back(std::move(kind));
    // Each kind has its own allocation, so this reference stays valid when later calls make the
    // vector grow.
    return *kinds.back();
}

game::VornSystem& AmbientWorld::AddSpawner(const std::vector<game::VornObject*>& wildlife,
                                           std::vector<std::string> textures) {
    engine::GameObject& vron = engine::GameObject::Create("Vron");
    // Kept inactive while its fields are filled in, so the spawner cannot start with half its
    // settings.
    vron.SetActive(false);
    game::VornSystem& spawner = vron.AddComponent<game::VornSystem>();
    spawner.m_PlayerObject = engine::Ref<engine::Transform>(player->transform());
    // The mask is a bit set, not a layer number: layer 4 becomes 16.
    spawner.TerrainInfoLayerMask = engine::LayerMask{1} << kGroundLayer;
    spawner.UseLayerDetection = game::VornSystem::UseLayerDetectionEnum::No;
    spawner.StartingAIAmount = 0;
    spawner.m_MaxObjectsToSpawn = 1000;
    game::VornClass biome;
    biome.CategoryName = "Plains";
    biome.TerrainTextures = std::move(textures);
    // With the other odds at 0, wildlife is the only group that can be drawn.
    biome.WildlifeOdds = 1;
    biome.CreaturesOdds = 0;
    biome.NPCOdds = 0;
    biome.WildlifeGenerationType = 0;
    game::SpawnableObjects objects;
    for (game::VornObject* kind : wildlife) {
        objects.WildlifeObjects.emplace_back(kind);
    }
    spawner.Biome.push_back(std::move(biome));
    spawner.BiomeList.push_back(std::move(objects));
    return spawner;
}

void AmbientWorld::Start(game::VornSystem& spawner) {
    spawner.gameObject().SetActive(true);
    engine->RunFrame();
}

}  // namespace testing_support
