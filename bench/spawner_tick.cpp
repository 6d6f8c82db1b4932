// The ambient spawner's tick with 10 biomes and 500 live spawned objects, every kind at its
// population cap (so each tick probes the ground, rolls every biome and spawns nothing), and
// the despawn pass alone as the population grows. Allocations per tick are counted with a
// counting allocator: once warm a tick should make none.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "game/spawner/vorn_pool.h"
#include "game/spawner/vorn_system.h"

namespace {

constexpr float kSize = 4000.0f;
constexpr int kGroundLayer = 4;

// A flat 4 km terrain of ten texture layers in bands, a player in the middle, and a spawner
// of ten biomes (one layer each) with two kinds of `perKind` members each.
struct World {
    // The engine member is already constructed when this body runs, so the physics module and the
    // objects have an engine to go into.
    explicit World(int perKind) {
        engine::PhysicsModule::Install();
        engine::GameObject& ground = engine::GameObject::Create("Terrain");
        ground.SetLayer(kGroundLayer);
        // Shifting by half the size centres the terrain on the origin, where the player stands.
        ground.transform().SetPosition({-kSize / 2, 0, -kSize / 2});
        auto data = std::make_shared<engine::TerrainData>();
        data->SetHeightmapResolution(257);
        data->SetSize({kSize, 100, kSize});
        // The sample count has to match the heightmap resolution squared.
        data->SetHeights(std::vector<float>(257 * 257, 0.1f));
        std::vector<std::string> layers;
        for (int i = 0; i < 10; ++i) {
            layers.push_back("layer " + std::to_string(i));
        }
        data->SetTerrainLayers(layers);
        data->SetAlphamapResolution(100);
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < 100; ++column) {
                std::vector<float> weights(10, 0.0f);
                // One layer has the full weight in each cell. Cells are 40 m wide, so the bands
                // run along z and the pattern repeats every 400 m: column 23 belongs to layer 3.
                weights[static_cast<std::size_t>(column % 10)] = 1.0f;
                data->SetAlphamap(column, row, weights);
            }
        }
        ground.AddComponent<engine::Terrain>().terrainData = data;
        ground.AddComponent<engine::TerrainCollider>();
        player = &engine::GameObject::Create("Player");
        player->transform().SetPosition({0, 10, 0});

        engine::GameObject& vron = engine::GameObject::Create("Vron");
        // The object stays inactive while the spawner's fields are filled in, and is activated
        // only once the biomes are complete.
        vron.SetActive(false);
        spawner = &vron.AddComponent<game::VornSystem>();
        spawner->m_PlayerObject = engine::Ref<engine::Transform>(player->transform());
        // The mask is a bit set, not a layer number: layer 4 becomes 16, which must match the
        // layer given to the ground above.
        spawner->TerrainInfoLayerMask = engine::LayerMask{1} << kGroundLayer;
        spawner->AILayerMask = engine::LayerMask{1} << 9;  // as shipped; nothing lives there here
        spawner->AILayerMaskDectectionDistance = 40;
        // No starting population, so the objects come from the explicit Create calls at the end of
        // this constructor.
        spawner->StartingAIAmount = 0;
        spawner->m_MinRadius = 0;
        // The total cap is put out of reach, which leaves each kind's MaxPopulation as the limit
        // that counts.
        spawner->m_MaxObjectsToSpawn = 1 << 30;
        spawner->m_UpdateTickFrequency = 1e9f;
        for (int b = 0; b < 10; ++b) {
            game::VornClass biome;
            biome.CategoryName = "Biome " + std::to_string(b);
            biome.TerrainTextures = {layers[static_cast<std::size_t>(b)]};
            biome.WildlifeOdds = 1;
            biome.CreaturesOdds = 1;
            // No NPC kinds are added below, so their odds are zero, while the other two categories
            // weigh the same.
            biome.NPCOdds = 0;
            game::SpawnableObjects objects;
            for (int k = 0; k < 2; ++k) {
                auto kind = std::make_unique<game::VornObject>();
                kind->ObjectName = "Kind " + std::to_string(b) + "." + std::to_string(k);
                kind->SpawnID = kind->ObjectName;
                kind->ObjectToSpawn =
                    engine::Ref<engine::GameObject>(engine::Templates::Create(kind->ObjectName));
                kind->MaxPopulation = perKind;
                kind->GroupSpawning = game::VornObject::YesNoEnum::Yes;
                kind->GroupSpawnRadius = 20;
                (k == 0 ? objects.WildlifeObjects : objects.CreatureObjects).emplace_back(*kind);
                // The kind is used above before it is moved from, as the pointer is empty
                // afterwards. Holding kinds by unique_ptr keeps their addresses fixed while this
                // vector grows.
                kinds.push_back(std::move(kind));
            }
            // Both lists are filled in step, so index b means the same biome in each.
            spawner->Biome.push_back(std::move(biome));
            spawner->BiomeList.push_back(std::move(objects));
        }
        vron.SetActive(true);
        engine.RunFrame();
        // Ten biomes with two kinds each give 20 kinds; 25 members per kind make 500.
        const int target = perKind * 20;
        // There is no limit on attempts, so every kind must be able to reach its cap for this loop
        // to end.
        while (spawner->m_CurrentSpawnedObjects < target) {
            spawner->Create();
        }
    }
    // The pool is reached through a static call, not owned by this object. It is emptied here, in
    // the destructor's body, while the engine and the kinds still exist.
    ~World() { game::VornPool::Clear(); }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;
    engine::GameObject* player = nullptr;
    game::VornSystem* spawner = nullptr;
    std::vector<std::unique_ptr<game::VornObject>> kinds;
};

void BM_SpawnerTick(benchmark::State& state) {
    World world(25);  // 20 kinds × 25 = 500 live objects
    // These ticks run before the allocation count is taken, so that buffers still growing are not
    // charged to the measured ticks.
    for (int warm = 0; warm < 100; ++warm) {
        world.spawner->Create();
    }
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        world.spawner->Create();
    }
    state.counters["live"] = static_cast<double>(world.spawner->m_SpawnedObjects.size());
    state.counters["allocs/tick"] = static_cast<double>(bench_support::allocations() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnerTick)->Unit(benchmark::kMicrosecond);

// The despawn pass alone: the spawn attempt is skipped by the total cap.
void BM_DespawnPass(benchmark::State& state) {
    // The argument is the total population, shared by 20 kinds: 100 gives 5 each and 8000 gives
    // 400. Arguments should be multiples of 20, since the division drops the remainder.
    World world(static_cast<int>(state.range(0)) / 20);
    // This has to come after the world is built, because the constructor's filling loop needs room
    // to spawn.
    world.spawner->m_MaxObjectsToSpawn = 0;
    world.spawner->Create();
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        world.spawner->Create();
    }
    const auto live = static_cast<double>(world.spawner->m_SpawnedObjects.size());
    state.counters["live"] = live;
    // The rate is objects handled per second, and inverting it gives seconds per object. With 500
    // objects and 50 µs a pass, that is 100 ns each, so a figure that stays level across the
    // arguments means the cost grows linearly.
    state.counters["per_object"] =
        benchmark::Counter(live * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/tick"] = static_cast<double>(bench_support::allocations() - before) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_DespawnPass)->Arg(100)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
