// Spawn attempts on a flat terrain at height 10: the rarity roll, caps, the scatter, heights,
// nodes.
#include "game/spawner/spawn_attempts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/terrain/terrain.h"
#include "game/spawner/spawn_node.h"
#include "game/spawner/vorn_system.h"
#include "tests/support/ambient_world.h"

namespace {

using game::VornObject;
using testing_support::kGroundHeight;

// The rolls are the two ends of each band: 45 to 100 is common, 15 to 44 uncommon, 5 to 14 rare
// and 1 to 4 ultra rare. With even rolls from 1 to 100 that makes 56, 30, 10 and 4 percent. A
// threshold moved by one fails one of the cases.
TEST(SpawnAttemptsTest, TheRollPicksTheRarityList) {
    using R = VornObject::RarityEnum;
    const struct {
        int roll;
        R rarity;
    } cases[] = {{100, R::Common}, {45, R::Common}, {44, R::Uncommon}, {15, R::Uncommon},
                 {14, R::Rare},    {5, R::Rare},    {4, R::UltraRare}, {1, R::UltraRare}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::RarityForRoll(c.roll), c.rarity) << c.roll;
    }
}

class SpawnAttemptsWorld : public testing::Test {
protected:
    // One tick's worth of candidates 20..60 units from the player.
    game::VornSystem& Spawner(VornObject& kind) {
        game::VornSystem& spawner = world.AddSpawner({&kind});
        spawner.m_MinRadius = 20;
        spawner.m_MaxRadius = 60;
        // The radii are set before the start so that attempts made while starting already use
        // them.
        world.Start(spawner);
        return spawner;
    }
    testing_support::AmbientWorld world;
};

// A group is cut short at the cap instead of being refused as a whole. With a population of 4 and
// a cap of 5, a group of 3 yields one member, and later ticks add nothing.
TEST_F(SpawnAttemptsWorld, AGroupStopsAtThePopulationCap) {
    VornObject& zebra = world.AddKind("Zebra");
    zebra.GroupSpawning = VornObject::YesNoEnum::Yes;
    zebra.MinGroupAmount = zebra.MaxGroupAmount = 3;
    zebra.MaxPopulation = 5;
    game::VornSystem& spawner = Spawner(zebra);
    // Set after the start, as if four zebras were already alive. The kind's population therefore
    // ends at 5, while the spawner's own count covers just the one it made.
    zebra.CurrentPopulation = 4;
    for (int tick = 0; tick < 20; ++tick) {
        spawner.Create();
    }
    EXPECT_EQ(spawner.m_SpawnedObjects.size(), 1u);
    EXPECT_EQ(zebra.CurrentPopulation, 5);
    EXPECT_EQ(spawner.m_CurrentSpawnedObjects, 1);
    // The ID list runs parallel to the spawned objects and holds the kind's name for each entry.
    EXPECT_EQ(spawner.SpawnIDList, std::vector<std::string>{"Zebra"});
}

// The cases show which settings count for each height type. Land ignores the 5 to 10 height range
// and stands at the ground plus its offset, so 1.5 gives exactly 1.5. Air adds a height from its
// range, landing 5 to 10 above the ground. Water with an offset of -0.5 sits half a unit below it.
TEST(SpawnAttemptsTest, MembersScatterAroundTheGroupPointAndStandAtTheirHeight) {
    const struct {
        VornObject::HeightTypeEnum type;
        float offset;
        int minHeight, maxHeight;
        float lowest, highest;  // above the ground
    } cases[] = {
        {VornObject::HeightTypeEnum::Land, 0.0f, 5, 10, 0.0f, 0.0f},
        {VornObject::HeightTypeEnum::Land, 1.5f, 0, 1, 1.5f, 1.5f},
        {VornObject::HeightTypeEnum::Air, 0.0f, 5, 10, 5.0f, 10.0f},
        {VornObject::HeightTypeEnum::Water, -0.5f, 0, 0, -0.5f, -0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.offset);
        // A world of its own per case keeps populations and spawned objects from one height type
        // out of the next.
        testing_support::AmbientWorld fresh;
        VornObject& kind = fresh.AddKind("Bird");
        kind.GroupSpawning = VornObject::YesNoEnum::Yes;
        kind.MinGroupAmount = 1;
        kind.MaxGroupAmount = 4;
        kind.GroupSpawnRadius = 50;
        kind.HeightType = c.type;
        kind.SpawnYOffset = c.offset;
        kind.MinSpawnHeight = c.minHeight;
        kind.MaxSpawnHeight = c.maxHeight;
        game::VornSystem& spawner = fresh.AddSpawner({&kind});
        spawner.m_MinRadius = 0;
        spawner.m_MaxRadius = 60;
        fresh.Start(spawner);
        for (int tick = 0; tick < 40; ++tick) {
            // Objects from this index on were added by the coming tick. The group point is
            // overwritten by later attempts, so it may be compared with these members alone.
            const std::size_t before = spawner.m_SpawnedObjects.size();
            spawner.Create();
            const glm::vec3 group = spawner.m_PositionToSpawn;
            for (std::size_t m = before; m < spawner.m_SpawnedObjects.size(); ++m) {
                const engine::GameObject& member = *spawner.m_SpawnedObjects[m];
                const glm::vec3 at = member.transform().position();
                // The scatter is bounded per axis, so members fall in a square 100 units wide
                // around the group point. One in a corner can be about 70.7 units away, farther
                // than the radius of 50.
                EXPECT_LE(std::abs(at.x - group.x), 50.0f);
                EXPECT_LE(std::abs(at.z - group.z), 50.0f);
                const float above = at.y - kGroundHeight;
                EXPECT_GE(above, c.lowest);
                EXPECT_LE(above, c.highest);
                // Heights are rolled as integers, so once the offset is taken off, the rest has no
                // fraction.
                EXPECT_FLOAT_EQ(above - c.offset, std::round(above - c.offset)) << "whole units";
                // Pooled instances are created with a number, as in "Bird (1)"; the plain name
                // shows that the spawner renames what it takes out.
                EXPECT_EQ(member.name(), "Bird");
                EXPECT_TRUE(member.activeSelf());
                // Outside node mode the members hang directly under the spawner.
                EXPECT_EQ(member.transform().parent().get(), &spawner.transform());
            }
        }
        // The checks above run per member and would pass if nothing spawned. More than 20 members
        // in 40 ticks proves that they ran.
        EXPECT_GT(spawner.m_SpawnedObjects.size(), 20u);
    }
}

TEST(SpawnAttemptsTest, LandKindsKeepToDryGroundWhileWaterKindsGoIn) {
    // The ground falls 10 m every 125 m from east to west; the water stands at 10 m, at the
    // player's feet in the middle, so the west half of the ground around the player is wet.
    const struct {
        VornObject::HeightTypeEnum type;
        bool wet;  // members may stand in the water
    } cases[] = {{VornObject::HeightTypeEnum::Land, false},
                 {VornObject::HeightTypeEnum::Water, true},
                 {VornObject::HeightTypeEnum::Air, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        testing_support::AmbientWorld fresh;
        const auto terrain = fresh.terrain->GetComponent<engine::Terrain>();
        std::vector<float> heights;
        for (int z = 0; z < 17; ++z) {
            for (int x = 0; x < 17; ++x) {
                heights.push_back(std::clamp(0.1f * static_cast<float>(x - 7), 0.0f, 1.0f));
            }
        }
        terrain->terrainData->SetHeights(std::move(heights));
        terrain->terrainData->SetWaterLevel(10.0f);
        VornObject& kind = fresh.AddKind("Heron");
        kind.GroupSpawning = VornObject::YesNoEnum::Yes;
        kind.MinGroupAmount = kind.MaxGroupAmount = 4;
        kind.GroupSpawnRadius = 80;
        kind.HeightType = c.type;
        game::VornSystem& spawner = fresh.AddSpawner({&kind});
        spawner.m_MinRadius = 0;
        spawner.m_MaxRadius = 60;
        fresh.Start(spawner);
        for (int tick = 0; tick < 100; ++tick) {
            spawner.Create();
        }
        ASSERT_GT(spawner.m_SpawnedObjects.size(), 20u);
        int inWater = 0;
        for (const auto& member : spawner.m_SpawnedObjects) {
            const float ground = terrain->SampleHeight(member->transform().position());
            inWater += ground < 10.0f ? 1 : 0;
            if (!c.wet) {
                EXPECT_GE(ground, 10.0f + spawner.DryLandMargin);
            }
        }
        EXPECT_EQ(inWater > 0, c.wet);
        EXPECT_EQ(kind.CurrentPopulation, static_cast<int>(spawner.m_SpawnedObjects.size()));
    }
}

TEST_F(SpawnAttemptsWorld, GroundOutsideTheElevationRangeSpawnsNothingAndMakesNoNode) {
    VornObject& goat = world.AddKind("Goat");
    // The ground lies at 10, below this minimum of 50, so each candidate point is turned down.
    goat.MinSpawnElevation = 50;
    game::VornSystem& spawner = world.AddSpawner({&goat});
    spawner.SpawnType = game::VornSystem::SpawnTypeEnum::Node;
    spawner.m_MinRadius = 0;
    spawner.m_MaxRadius = 60;
    world.Start(spawner);
    for (int tick = 0; tick < 20; ++tick) {
        spawner.Create();
    }
    EXPECT_TRUE(spawner.m_SpawnedObjects.empty());
    // The node has to be created after the elevation check, or each rejected attempt would leave
    // an empty one behind.
    EXPECT_FALSE(spawner.CurrentNode);
    EXPECT_EQ(goat.CurrentPopulation, 0);
}

TEST_F(SpawnAttemptsWorld, NodeMembersStayHiddenUntilThePlayerComesWithinTheDeactivateDistance) {
    VornObject& zebra = world.AddKind("Zebra");
    zebra.GroupSpawning = VornObject::YesNoEnum::Yes;
    zebra.MinGroupAmount = zebra.MaxGroupAmount = 3;
    // The cap equals the fixed group size, so a single group fills it and the test deals with one
    // node.
    zebra.MaxPopulation = 3;
    game::VornSystem& spawner = world.AddSpawner({&zebra});
    spawner.SpawnType = game::VornSystem::SpawnTypeEnum::Node;
    spawner.SpawnNodeDeactivateDistance = 10;
    spawner.SpawnNodeUpdateFrequency = 0.25f;
    // Groups appear at least 40 units away, well outside the deactivate distance of 10, so they
    // begin out of range.
    spawner.m_MinRadius = 40;
    spawner.m_MaxRadius = 60;
    // With 1000 seconds between ticks the spawner's own updates stay out of the way, and the loop
    // below decides when to spawn.
    spawner.m_UpdateTickFrequency = 1000.0f;
    world.Start(spawner);
    // An attempt can fail, so this retries, and it stops at the first group so that CurrentNode
    // still refers to that group's node.
    for (int tick = 0; tick < 40 && spawner.m_SpawnedObjects.empty(); ++tick) {
        spawner.Create();
    }
    ASSERT_EQ(spawner.m_SpawnedObjects.size(), 3u);
    ASSERT_TRUE(spawner.CurrentNode);
    engine::GameObject& node = *spawner.CurrentNode;
    EXPECT_EQ(node.name(), "Vorn Spawn Node");
    const engine::GameObject& holder = *spawner.ChildrenHolder;
    EXPECT_EQ(holder.transform().childCount(), 3u);

    // Thirty frames are about half a second at 60 frames per second, enough for the node's 0.25
    // second check to run.
    world.engine->RunFrames(30);
    EXPECT_FALSE(holder.activeSelf());
    for (const auto& member : spawner.m_SpawnedObjects) {
        // Members are inactive themselves as well as under an inactive holder, so showing the
        // group has to switch on both.
        EXPECT_FALSE(member->activeSelf());
        EXPECT_EQ(member->transform().parent().get(), &holder.transform());
    }
    // Distance zero is inside the limit of 10, so the next check shows the group.
    world.player->transform().SetPosition(node.transform().position());
    world.engine->RunFrames(30);
    EXPECT_TRUE(holder.activeSelf());
    for (const auto& member : spawner.m_SpawnedObjects) {
        EXPECT_TRUE(member->activeSelf());
    }
}

}  // namespace
