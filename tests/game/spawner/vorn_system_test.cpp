// The spawner's tick on a flat terrain at height 10 ("grass" west of x = 0, "sand" east):
// radii and caps, biomes by texture, the despawn pass, disabling faults, scene restarts.
#include "game/spawner/vorn_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "game/spawner/vorn_pool.h"
#include "packages/creature_ai/creature_ai.h"
#include "tests/support/ambient_world.h"

namespace {

using game::VornObject;
using game::VornSystem;

// Leaves out height, because the spawn and despawn radii are compared over the ground plane.
float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class VornSystemTest : public testing::Test {
protected:
    // The kind must be configured before its spawner starts. With the scatter at zero, distances
    // and ground textures can be checked exactly: a scattered member could land outside the radii
    // or on the other texture.
    VornObject& Kind(const std::string& name) {
        VornObject& kind = world.AddKind(name);
        kind.GroupSpawnRadius = 0;  // members land on the candidate point itself
        return kind;
    }
    testing_support::AmbientWorld world;
};

TEST_F(VornSystemTest, SpawnsBetweenTheRadiiUpToTheCapAndReleasesWhatIsLeftFarBehind) {
    VornObject& zebra = Kind("Zebra");
    VornSystem& spawner = world.AddSpawner({&zebra});
    // Runs this many ticks while starting. Without group spawning a tick adds at most one member
    // here, and an attempt may fail, hence a range of 1 to 10 instead of an exact count.
    spawner.StartingAIAmount = 10;
    spawner.m_MaxObjectsToSpawn = 20;  // the other radii keep their defaults: 150, 300, 450
    spawner.m_UpdateTickFrequency = 0.1f;
    world.Start(spawner);
    EXPECT_GE(spawner.m_SpawnedObjects.size(), 1u);
    EXPECT_LE(spawner.m_SpawnedObjects.size(), 10u) << "ten ticks at start";

    // Ten seconds at 60 frames per second, about a hundred ticks at 0.1 seconds, so the cap of 20
    // is reached even when attempts fail.
    world.engine->RunFrames(600);
    ASSERT_EQ(spawner.m_SpawnedObjects.size(), 20u);
    EXPECT_EQ(spawner.m_CurrentSpawnedObjects, 20);
    EXPECT_EQ(zebra.CurrentPopulation, 20);
    const glm::vec3 home = world.player->transform().position();
    for (const auto& member : spawner.m_SpawnedObjects) {
        const float d = Horizontal(member->transform().position(), home);
        EXPECT_GE(d, 150.0f);
        EXPECT_LE(d, 300.0f);
    }

    // 460 units away: all of them are beyond the despawn radius.
    world.player->transform().SetPosition(home + glm::vec3(760, 0, 0));
    // A copy, because the despawn pass empties the spawner's own list and the released objects are
    // inspected afterwards.
    const auto released = spawner.m_SpawnedObjects;
    // With a cap of zero the tick can still release objects but can't add new ones, so the empty
    // lists below show the despawn pass alone.
    spawner.m_MaxObjectsToSpawn = 0;
    spawner.Create();
    EXPECT_TRUE(spawner.m_SpawnedObjects.empty());
    EXPECT_TRUE(spawner.SpawnIDList.empty());
    EXPECT_EQ(spawner.m_CurrentSpawnedObjects, 0);
    EXPECT_EQ(zebra.CurrentPopulation, 0);
    for (const auto& member : released) {
        EXPECT_FALSE(member->activeSelf()) << "parked in the pool";
    }
    EXPECT_EQ(game::VornPool::PoolOf(*zebra.ObjectToSpawn)->inactive.size(), 20u);

    spawner.m_MaxObjectsToSpawn = 20;
    world.engine->RunFrames(600);
    EXPECT_EQ(spawner.m_SpawnedObjects.size(), 20u);
    // Numbers 1 to 20 were used in the first round and the next is still 21, so the second twenty
    // came entirely from the pool.
    EXPECT_EQ(game::VornPool::PoolOf(*zebra.ObjectToSpawn)->nextId, 21) << "all reused";
}

TEST_F(VornSystemTest, OnlyWhatIsBeyondTheDespawnRadiusIsReleased) {
    VornObject& zebra = Kind("Zebra");
    VornSystem& spawner = world.AddSpawner({&zebra});
    spawner.m_MaxObjectsToSpawn = 20;
    spawner.m_UpdateTickFrequency = 0.1f;  // spawned 150 to 300 away, released beyond 450
    world.Start(spawner);
    world.engine->RunFrames(600);
    ASSERT_EQ(spawner.m_SpawnedObjects.size(), 20u);

    const glm::vec3 moved = world.player->transform().position() + glm::vec3(200, 0, 0);
    world.player->transform().SetPosition(moved);
    const auto before = spawner.m_SpawnedObjects;
    spawner.m_MaxObjectsToSpawn = 0;
    spawner.Create();
    int outsideTheSpawnRing = 0;
    for (const auto& member : before) {
        const float d = glm::length(member->transform().position() - moved);
        const bool kept =
            std::find(spawner.m_SpawnedObjects.begin(), spawner.m_SpawnedObjects.end(), member) !=
            spawner.m_SpawnedObjects.end();
        EXPECT_EQ(kept, d <= 450.0f) << "at " << d;
        outsideTheSpawnRing += d > 300.0f && d <= 450.0f;
    }
    EXPECT_GT(outsideTheSpawnRing, 0) << "the case that tells the two radii apart";
}

// Pooling reuses the same component, so health and home from its previous life have to be reset
// when it is placed again.
TEST_F(VornSystemTest, ACreatureFromThePoolStartsAfreshWhereItIsPlaced) {
    VornObject& zebra = Kind("Zebra");
    // Added to the template before the start, so the instances made from it carry the component.
    zebra.ObjectToSpawn->AddComponent<creature_ai::CreatureAI>();
    VornSystem& spawner = world.AddSpawner({&zebra});
    spawner.m_MinRadius = 0;
    spawner.m_MaxRadius = 100;
    world.Start(spawner);
    // A single attempt may find no place, so this repeats until one member exists.
    while (spawner.m_SpawnedObjects.empty()) {
        spawner.Create();
    }
    engine::GameObject& animal = *spawner.m_SpawnedObjects[0];
    creature_ai::CreatureAI& creature = *animal.GetComponent<creature_ai::CreatureAI>();
    // Lets the creature run its own start before it is hurt; otherwise that start could hide the
    // damage.
    world.engine->RunFrame();
    creature.Damage(30, nullptr, 0.0f, false);
    spawner.RemoveObject(animal);
    while (spawner.m_SpawnedObjects.empty()) {
        spawner.Create();
    }
    // The pool holds one instance, so it must come back. This also keeps the two references above
    // valid for the checks that follow.
    ASSERT_EQ(spawner.m_SpawnedObjects[0].get(), &animal);
    EXPECT_EQ(creature.CurrentHealth, creature.stats.health);
    // Home follows the new place; a creature that kept the old one would have its home where it
    // lived before being parked.
    EXPECT_EQ(creature.home(), animal.transform().position());
}

// A tick visits all biomes whose textures match the ground instead of stopping at the first. The
// biomes are grass with Grazer, sand with Lizard and grass again with Hare.
TEST_F(VornSystemTest, EveryBiomeOnTheGroundTextureRollsAndOthersDoNot) {
    VornObject& grazer = Kind("Grazer");
    VornObject& lizard = Kind("Lizard");
    VornObject& hare = Kind("Hare");
    VornSystem& spawner = world.AddSpawner({&grazer}, {"grass"});
    spawner.m_MinRadius = 0;
    spawner.m_MaxRadius = 200;
    world.Start(spawner);
    // Biome and BiomeList belong together by index, so each biome added here needs an entry in
    // both, in the same order.
    spawner.Biome.push_back(spawner.Biome[0]);
    spawner.Biome.back().TerrainTextures = {"sand"};
    spawner.BiomeList.push_back({{engine::Ref<VornObject>(lizard)}, {}, {}});
    spawner.Biome.push_back(spawner.Biome[0]);
    spawner.BiomeList.push_back({{engine::Ref<VornObject>(hare)}, {}, {}});
    for (int tick = 0; tick < 60; ++tick) {
        spawner.Create();
    }
    EXPECT_GT(grazer.CurrentPopulation, 5);
    EXPECT_GT(lizard.CurrentPopulation, 5);
    // Without groups a tick on grass adds one of each, so the two counts rise together.
    EXPECT_EQ(hare.CurrentPopulation, grazer.CurrentPopulation) << "both grass biomes roll";
    for (const auto& member : spawner.m_SpawnedObjects) {
        const float x = member->transform().position().x;
        // Compares two conditions, so it fails for a lizard on grass as well as for a grazer or
        // hare on sand.
        EXPECT_EQ(member->name() == "Lizard", x > 0.0f) << member->name() << " at " << x;
    }
}

TEST_F(VornSystemTest, OnMeshGroundOnlyTheFirstBiomeIsKept) {
    VornObject& first = Kind("First");
    VornObject& second = Kind("Second");
    VornSystem& spawner = world.AddSpawner({&first}, {});
    // The world still has its flat terrain; mesh ground accepts any collider on the ground layer,
    // so that serves as the surface.
    spawner.TerrainType = VornSystem::TerrainTypeEnum::MeshTerrain;
    // Makes three biomes of which the last two are mostly defaults. The second gets a kind of its
    // own, so that its being dropped shows in the population.
    spawner.Biome.resize(3);
    spawner.BiomeList.resize(3);
    spawner.BiomeList[1].WildlifeObjects = {engine::Ref<VornObject>(second)};
    spawner.m_MinRadius = 0;
    spawner.m_MaxRadius = 100;
    // Opened before the start so that a warning about the dropped biomes would be caught too.
    engine::LogCapture log;
    world.Start(spawner);
    // Both lists are cut together; different lengths would break their pairing by index.
    EXPECT_EQ(spawner.Biome.size(), 1u);
    EXPECT_EQ(spawner.BiomeList.size(), 1u);
    for (int tick = 0; tick < 20; ++tick) {
        spawner.Create();
    }
    EXPECT_GT(first.CurrentPopulation, 0) << "a biome without textures rolls on mesh ground";
    EXPECT_EQ(second.CurrentPopulation, 0);
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// Goes through the ways an object can leave the spawner: removed by hand, destroyed elsewhere, or
// dead and left behind. The kind's population, the total and the two lists must agree after each.
TEST_F(VornSystemTest, RemovalsCountOutOnceAndForeignObjectsAreLeftAlone) {
    VornObject& zebra = Kind("Zebra");
    VornSystem& spawner = world.AddSpawner({&zebra});
    spawner.m_MinRadius = 0;
    spawner.m_MaxRadius = 100;
    world.Start(spawner);
    // The same kind listed by a second biome is still one kind.
    spawner.Biome.push_back(spawner.Biome[0]);
    spawner.BiomeList.push_back(spawner.BiomeList[0]);
    // The kind is in two biomes, so one tick can add two members and the loop may end with more
    // than four. The counts are therefore read below, not assumed.
    while (spawner.m_SpawnedObjects.size() < 4) {
        spawner.Create();
    }
    // Stops further spawning, so the later ticks can only take objects away and the counts stay
    // predictable.
    spawner.m_MaxObjectsToSpawn = 0;
    const int before = zebra.CurrentPopulation;
    const int total = spawner.m_CurrentSpawnedObjects;

    engine::LogCapture log;
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    spawner.RemoveObject(stray);
    EXPECT_TRUE(log.Contains("The object Stray wasn't created with Vorn - Ignoring Object"));
    // An object the spawner doesn't know must not lower any count, even though it was passed to
    // the same method.
    EXPECT_EQ(zebra.CurrentPopulation, before);
    EXPECT_EQ(spawner.m_CurrentSpawnedObjects, total);

    engine::GameObject& first = *spawner.m_SpawnedObjects[0];
    spawner.RemoveObject(first);
    // Falls by one although two biomes list the kind; counting per biome would take off two.
    EXPECT_EQ(zebra.CurrentPopulation, before - 1);
    EXPECT_EQ(spawner.m_CurrentSpawnedObjects, total - 1);
    EXPECT_FALSE(first.activeSelf());

    // One destroyed by someone else is counted out by the next despawn pass.
    engine::Destroy(*spawner.m_SpawnedObjects[0]);
    // After this frame the spawner's entry refers to an object that no longer exists, and the next
    // tick has to notice that.
    world.engine->RunFrame();
    spawner.Create();
    EXPECT_EQ(zebra.CurrentPopulation, before - 2);
    // The entry leaves both parallel lists; removing it from just one would give the later objects
    // the wrong kind.
    EXPECT_EQ(spawner.m_SpawnedObjects.size(), spawner.SpawnIDList.size());
    EXPECT_EQ(static_cast<int>(spawner.m_SpawnedObjects.size()), spawner.m_CurrentSpawnedObjects);

    // A dead creature left far behind is destroyed, never parked for reuse.
    engine::GameObject& body = *spawner.m_SpawnedObjects[0];
    // These zebras have no creature component, so one is added here to make a member that can die.
    // The frame that follows lets it start before it is damaged.
    creature_ai::CreatureAI& creature = body.AddComponent<creature_ai::CreatureAI>();
    world.engine->RunFrame();
    // Damage equal to the current health brings it to zero, which is enough to kill.
    creature.Damage(creature.CurrentHealth, nullptr, 0.0f, false);
    ASSERT_FALSE(creature.alive());
    // Members stand within 100 units of the player's old place, so moving to 900, 900 leaves all
    // of them beyond the default despawn radius of 450.
    world.player->transform().SetPosition({900, testing_support::kGroundHeight, 900});
    spawner.Create();
    EXPECT_TRUE(body.scheduledForDestruction());
    // The living members are released in the same pass, but they are parked for reuse while the
    // body is destroyed.
    EXPECT_TRUE(spawner.m_SpawnedObjects.empty());
    EXPECT_EQ(zebra.CurrentPopulation, 0);

    engine::Application::Quit();
    world.engine->RunFrame();
    EXPECT_EQ(zebra.CurrentPopulation, 0) << "quitting resets every kind";
}

// Each fault is put in after the spawner is set up and before it starts, and each must be reported
// in the exact words given.
TEST(VornSystemFaultTest, AMissingTerrainPlayerOrBiomeIsReportedAndNothingSpawns) {
    const std::string noTerrain =
        "No terrain could be found, Vorn has been disabled. Please ensure you have an active "
        "terrain in your scene. If your terrain is being procedurally built, keep Vorn inactive "
        "until it has finished building. If you are using a Mesh Terrain, ensure you are using "
        "the Mesh Terrain Setting located under the Terrain Info tab.";
    const std::string noPlayer =
        "Your Player Transform object has not been assigned, Vorn has been disabled. You need to "
        "assign your player object to the Player Transform slot of the Vorn Editor under Spawning "
        "Options. If your player is instantiated, use the Instantiated Player Transform Type.";
    const std::string noBiome =
        "You currently have 0 biomes. Vorn needs at least 1 biome in order to work. To creat one, "
        "go to the Biome Options, press the 'Add Biome' button, and create an object for it. "
        "Ensure that you have also assigned textures to define your biome.";
    const struct {
        std::function<void(testing_support::AmbientWorld&, VornSystem&)> fault;
        std::string error;
    } cases[] = {
        {[](auto& w, auto&) { w.terrain->SetActive(false); }, noTerrain},
        {[](auto&, auto& s) { s.m_PlayerObject = nullptr; }, noPlayer},
        {[](auto&, auto& s) {
             // A name that matches no object is found out later, at the delayed lookup, but ends
             // in the same message as an unassigned player.
             s.PlayerTransformType = VornSystem::PlayerTransformTypeEnum::Instantiated;
             s.PlayerTransformName = "Nobody";
         },
         noPlayer},
        {[](auto&, auto& s) {
             // Both lists are cleared because they are paired by index.
             s.Biome.clear();
             s.BiomeList.clear();
         },
         noBiome},
    };
    for (const auto& c : cases) {
        // A fault changes the world or the spawner for good, so each case gets new ones.
        testing_support::AmbientWorld fresh;
        VornObject& zebra = fresh.AddKind("Zebra");
        VornSystem& spawner = fresh.AddSpawner({&zebra});
        spawner.m_MinRadius = 0;
        spawner.m_UpdateTickFrequency = 0.1f;
        c.fault(fresh, spawner);
        engine::LogCapture log;
        fresh.Start(spawner);
        // One second covers the delayed player lookup and would allow about ten ticks at 0.1
        // seconds, so an empty list means that spawning has really stopped.
        fresh.engine->RunFrames(60);
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_TRUE(spawner.m_SpawnedObjects.empty());
    }
}

TEST_F(VornSystemTest, TheInstantiatedPlayerIsFoundByNameAfterATenthOfASecond) {
    VornObject& zebra = Kind("Zebra");
    VornSystem& spawner = world.AddSpawner({&zebra});
    spawner.m_PlayerObject = nullptr;
    spawner.PlayerTransformType = VornSystem::PlayerTransformTypeEnum::Instantiated;
    spawner.PlayerTransformName = "Player";
    spawner.StartingAIAmount = 5;
    spawner.m_MinRadius = 0;
    world.Start(spawner);
    // The lookup doesn't happen during the start, which leaves time for another script to create
    // the player.
    EXPECT_FALSE(spawner.m_PlayerObject);
    // Seven frames are about 0.117 seconds, just past the tenth of a second after which the name
    // is looked up.
    world.engine->RunFrames(7);
    EXPECT_EQ(spawner.m_PlayerObject.get(), &world.player->transform());
    // Spawning needs the player's position, so these objects appeared after the lookup, within the
    // same seven frames.
    EXPECT_FALSE(spawner.m_SpawnedObjects.empty());
}

// Repeats a mission twenty times and counts all objects in the scene each time. The zebra kind is
// shared by the missions, so a population or pool left over from one would show up in the next.
TEST(VornSystemRestartTest, TwentyMissionRestartsKeepTheObjectCountFlat) {
    testing_support::AmbientWorld world;
    VornObject& zebra = world.AddKind("Zebra");
    zebra.GroupSpawning = VornObject::YesNoEnum::Yes;
    zebra.MinGroupAmount = 1;
    zebra.MaxGroupAmount = 4;
    zebra.MaxPopulation = 30;
    // Runs anew at each load and refers to the world and kind by reference, so both have to
    // outlive the scenes built from it.
    engine::SceneManager::Register("Hunt", [&] {
        testing_support::AddFlatTerrain();
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.transform().SetPosition({0, testing_support::kGroundHeight, 0});
        // The previous player went with its scene, so the pointer is renewed before the spawner is
        // added and before the loop below moves the player.
        world.player = &player;
        VornSystem& spawner = world.AddSpawner({&zebra});
        spawner.m_MinRadius = 0;
        spawner.m_MaxRadius = 100;
        spawner.m_MaxObjectsToSpawn = 30;
        spawner.StartingAIAmount = 10;
        spawner.m_UpdateTickFrequency = 0.05f;
        // Set last, when all settings are in place, since activation is what starts the spawner.
        spawner.gameObject().SetActive(true);
    });
    const auto countObjects = [] {
        std::size_t count = 0;
        // Held in a std::function so that the lambda can call itself for children at any depth.
        const std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
            ++count;
            for (const engine::Transform* child : t.children()) {
                walk(*child);
            }
        };
        for (const auto& root : engine::RootGameObjects()) {
            walk(root->transform());
        }
        return count;
    };
    std::vector<std::size_t> counts;
    for (int mission = 0; mission < 20; ++mission) {
        engine::SceneManager::LoadScene("Hunt");
        world.engine->RunFrame();
        EXPECT_EQ(game::VornPool::poolCount(), 0u) << "cleared with the last mission";
        // Two seconds are about 40 ticks at 0.05 seconds, so the scene can fill up to its cap of
        // 30.
        world.engine->RunFrames(120);
        // Walk the player away and back, so instances go to the pool and come out again.
        world.player->transform().SetPosition({700, testing_support::kGroundHeight, 0});
        // Members lie within 100 units of the origin, so a player at 700 is at least 600 away,
        // beyond the default 450, and they are released to the pool.
        world.engine->RunFrames(30);
        world.player->transform().SetPosition({0, testing_support::kGroundHeight, 0});
        world.engine->RunFrames(60);
        counts.push_back(countObjects());
        const auto* pool = game::VornPool::PoolOf(*zebra.ObjectToSpawn);
        ASSERT_NE(pool, nullptr);
        // Allows the cap of 30, one group of up to 4 that starts just below it, and 1 more because
        // nextId is one past the highest number used.
        EXPECT_LE(pool->nextId, 30 + 4 + 1) << "instances are reused within a mission";
    }
    // Terrain, player, Vron, its pool and probe, and at most 33 live or parked zebras.
    for (std::size_t count : counts) {
        // The same limit of 38 holds for the first mission and the twentieth, so zebras piling up
        // from restart to restart would soon exceed it.
        EXPECT_LE(count, 5u + 33u);
    }
}

// The developer's spawn-by-ID panel: only with the tool switched on, shown and hidden by its
// key, and what is typed in it spawns that kind next to the player, outside the bookkeeping.
TEST(VornSystemSpawnIds, TheToolSpawnsWhatIsTypedInItsPanel) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "off");
        testing_support::AmbientWorld world;
        const auto tap = [&](engine::KeyCode key) {
            engine::Input::SetKey(key, true);
            world.engine->RunFrames(1);
            engine::Input::SetKey(key, false);
            world.engine->RunFrames(1);
        };
        VornObject& zebra = world.AddKind("Zebra");
        zebra.SpawnID = "zebra";
        VornSystem& spawner = world.AddSpawner({&zebra});
        spawner.m_MaxObjectsToSpawn = 0;  // nothing ambient: what shows up was asked for
        if (on) {
            spawner.UseSpawnIDs = VornSystem::UseSpawnIDsEnum::Yes;
        }
        world.Start(spawner);
        tap(engine::KeyCode::Escape);
        EXPECT_EQ(spawner.MenuToggle, on);
        ASSERT_EQ(static_cast<bool>(spawner.SpawnIDMenu), on);
        if (!on) {
            EXPECT_FALSE(engine::GameObject::Find("Vorn UI(Clone)"));
            continue;
        }
        EXPECT_TRUE(spawner.SpawnIDMenu->activeSelf());
        for (engine::KeyCode key :
             {engine::KeyCode::Z, engine::KeyCode::E, engine::KeyCode::B, engine::KeyCode::R,
              engine::KeyCode::A, engine::KeyCode::X, engine::KeyCode::Backspace}) {
            tap(key);
        }
        ASSERT_TRUE(spawner.InputText);
        EXPECT_EQ(spawner.InputText->text(), "zebra");
        ASSERT_TRUE(spawner.SpawnIDMenu->GetComponentInChildren<engine::ui::Button>()->Press());
        const auto made = engine::GameObject::Find("Zebra(Clone)");
        ASSERT_TRUE(made);
        const glm::vec3 home = world.player->transform().position();
        EXPECT_LE(Horizontal(made->transform().position(), home), 10.01f);
        EXPECT_FLOAT_EQ(made->transform().position().y, testing_support::kGroundHeight);
        EXPECT_TRUE(spawner.m_SpawnedObjects.empty()) << "outside the bookkeeping";
        EXPECT_EQ(zebra.CurrentPopulation, 0);
        tap(engine::KeyCode::Escape);
        EXPECT_FALSE(spawner.SpawnIDMenu->activeSelf());
    }
}

}  // namespace
