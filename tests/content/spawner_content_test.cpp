// The maps' spawners set up from the shipped content on the maps' own terrains.
#include "content/spawner_content.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/game_content.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "game/spawner/vorn_pool.h"
#include "tests/support/game_world.h"

namespace {

// Stands for the kill handler the gameplay scene's creature templates carry.
class Hunted : public engine::ComponentOf<Hunted> {
public:
    // templateOf overwrites this default with the kind its template is made for, so a spawned
    // creature reports the kind it was asked for.
    game::Animaltype kind = game::Animaltype::Zebra;
};

TEST(SpawnerContentTest, TheSavannaFillsWithItsKindsOnceTheHuntBegins) {
    testing_support::GameWorld world;
    engine::PhysicsModule::Install();
    ASSERT_EQ(content::Install(), std::nullopt);

    std::map<game::Animaltype, engine::GameObject*> creatures;
    // Makes a kind's template the first time that kind is asked for and hands back the same object
    // afterwards, so all requests for one kind share one template.
    const auto templateOf = [&](game::Animaltype kind) -> const engine::GameObject* {
        engine::GameObject*& made = creatures[kind];
        // operator[] adds a null pointer for a kind not seen before, so null means the template is
        // still to be made, and writing through the reference stores it in the map.
        if (!made) {
            made = &engine::Templates::Create(std::string(game::AnimaltypeName(kind)));
            made->AddComponent<Hunted>().kind = kind;
        }
        return made;
    };
    engine::GameObject& ground = engine::GameObject::Create("Terrain");
    ground.AddComponent<engine::Terrain>().terrainData = content::MapTerrainData(0);
    ground.AddComponent<engine::TerrainCollider>();
    engine::GameObject& player = engine::GameObject::Create("Player");
    const glm::vec3 centre(512, 0, 512);
    // The terrain needs its data, set above, before a height can be sampled here.
    player.transform().SetPosition(
        {centre.x, ground.GetComponent<engine::Terrain>()->SampleHeight(centre), centre.z});
    engine::GameObject& vron = engine::GameObject::Create("Vron");
    // Switched off before the spawner is installed, so the first ten frames can show that an
    // inactive spawner creates nothing.
    vron.SetActive(false);
    game::VornSystem& spawner = *content::InstallSpawner(
        vron, 0, {templateOf, [&] { return engine::Ref<engine::Transform>(player.transform()); }});
    EXPECT_EQ(spawner.Biome.size(), 2u);
    world.engine().RunFrames(10);
    EXPECT_TRUE(spawner.m_SpawnedObjects.empty()) << "nothing before the hunt";

    vron.SetActive(true);  // the hunt begins
    world.engine().RunFrames(60 * 30);
    ASSERT_FALSE(spawner.m_SpawnedObjects.empty());
    // The limit is not exact: the count may pass the maximum by up to 8.
    EXPECT_LE(spawner.m_CurrentSpawnedObjects, spawner.m_MaxObjectsToSpawn + 8);

    const content::SpawnerCatalogue& catalogue = content::Spawner();
    for (const auto& object : spawner.m_SpawnedObjects) {
        const auto entry = std::find_if(
            catalogue.kinds.begin(), catalogue.kinds.end(),
            [&](const content::SpawnerKind& k) { return k.ObjectName == object->name(); });
        ASSERT_NE(entry, catalogue.kinds.end()) << object->name();
        const auto hunted = object->GetComponent<Hunted>();
        // Kinds with an animaltype must carry the Hunted component of templateOf's templates, and
        // kinds without one must not.
        EXPECT_EQ(static_cast<bool>(hunted), entry->animaltype.has_value()) << object->name();
        if (hunted) {
            EXPECT_EQ(hunted->kind, *entry->animaltype);
        }
        const glm::vec3 at = object->transform().position();
        // Height is left out of the distance, and the bound is 300 + 80 = 380 from where the
        // player stands.
        EXPECT_LE(glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)), 300.0f + 2 * 40.0f);
    }
    // The same index is used for the catalogue entry and its AmbientKind, so both must keep one
    // order.
    for (std::size_t k = 0; k < catalogue.kinds.size(); ++k) {
        EXPECT_LE(content::AmbientKind(k).CurrentPopulation, catalogue.kinds[k].MaxPopulation);
    }
}

TEST(SpawnerContentTest, OnEveryMapTheLandKindsStandOnDryGround) {
    testing_support::GameWorld world;
    engine::PhysicsModule::Install();
    ASSERT_EQ(content::Install(), std::nullopt);
    const content::SpawnerCatalogue& catalogue = content::Spawner();
    for (const game::Maps& map : content::Campaign().maps) {
        SCOPED_TRACE(map.name);
        engine::GameObject& ground = engine::GameObject::Create("Terrain");
        engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
        terrain.terrainData = content::MapTerrainData(map.Id);
        ground.AddComponent<engine::TerrainCollider>();
        const float water = terrain.terrainData->waterLevel().value_or(-1.0e9f);
        // The middle of the map: on the delta, at the foot of the reeds in shallow water.
        engine::GameObject& player = engine::GameObject::Create("Player");
        const glm::vec3 middle(512, 0, 512);
        player.transform().SetPosition({middle.x, terrain.SampleHeight(middle), middle.z});
        engine::GameObject& vron = engine::GameObject::Create("Vron");
        vron.SetActive(false);
        game::VornSystem& spawner = *content::InstallSpawner(
            vron, map.Id, {{}, [&] { return engine::Ref<engine::Transform>(player.transform()); }});
        vron.SetActive(true);
        std::set<engine::ObjectId> seen;  // each spawned object is judged where it was placed
        int land = 0;
        for (int second = 0; second < 120; ++second) {
            world.engine().RunFrames(60);
            for (const auto& object : spawner.m_SpawnedObjects) {
                if (!seen.insert(object->GetInstanceID()).second) {
                    continue;
                }
                const auto entry = std::find_if(
                    catalogue.kinds.begin(), catalogue.kinds.end(),
                    [&](const content::SpawnerKind& k) { return k.ObjectName == object->name(); });
                ASSERT_NE(entry, catalogue.kinds.end()) << object->name();
                if (entry->HeightType != game::VornObject::HeightTypeEnum::Land) {
                    continue;
                }
                ++land;
                const glm::vec3 at = object->transform().position();
                EXPECT_GE(terrain.SampleHeight(at), water + spawner.DryLandMargin)
                    << object->name() << " at " << at.x << ", " << at.z;
            }
        }
        EXPECT_GT(land, 0);
        engine::Destroy(vron);
        engine::Destroy(player);
        engine::Destroy(ground);
        world.engine().RunFrames(1);
        game::VornPool::Clear();
    }
}

}  // namespace
