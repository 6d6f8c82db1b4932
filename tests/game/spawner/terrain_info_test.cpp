// The ground probe on a flat terrain at height 10 with "grass" west and "sand" east.
#include "game/spawner/terrain_info.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "tests/support/ambient_world.h"

namespace {

using game::TerrainInfo;
using testing_support::kGroundHeight;

// Makes a fresh probe without running it, so a test can change its settings first. The mask has
// just the ground layer's bit set, so colliders on other layers don't stop the ray.
TerrainInfo& Probe(TerrainInfo::TerrainTypeEnum type, glm::vec3 at) {
    engine::GameObject& object = engine::GameObject::Create("Terrain Info");
    object.transform().SetPosition(at);
    TerrainInfo& probe = object.AddComponent<TerrainInfo>();
    probe.TerrainType = type;
    probe.TerrainInfoLayerMask = engine::LayerMask{1} << testing_support::kGroundLayer;
    return probe;
}

// The ray starts 100 units above the probe and ends 100 below. From 150 over the ground it ends 50
// short; from 150 under, it starts 50 below the surface. At -50 it starts 50 above the ground and
// hits, so a buried probe is lifted out.
TEST(TerrainInfoTest, TheRayReaches100UnitsAboveAndBelowTheProbe) {
    testing_support::AmbientWorld world;
    const struct {
        float above;  // the probe's height over the ground
        bool invalid;
    } cases[] = {{150.0f, true}, {99.0f, false}, {50.0f, false}, {-50.0f, false}, {-150.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        TerrainInfo& probe = Probe(TerrainInfo::TerrainTypeEnum::HeightmapTerrain,
                                   {-300, kGroundHeight + c.above, 40});
        probe.UpdateTerrainInfo();
        EXPECT_EQ(probe.positionInvalid, c.invalid);
        if (!c.invalid) {
            EXPECT_FLOAT_EQ(probe.height, kGroundHeight);
            // A hit also moves the probe itself onto the ground, so its own position can serve as
            // the spawn height.
            EXPECT_FLOAT_EQ(probe.transform().position().y, kGroundHeight);
            EXPECT_EQ(probe.surfaceIndex, 0) << "grass lies west";
            // The position as a fraction of the terrain's width: x = -300 lies 35 percent of the
            // way across.
            EXPECT_NEAR(probe.normalizedPos.x, 0.35f, 1e-5f);
            EXPECT_NEAR(probe.terrainAngle, 0.0f, 1e-3f);
        }
    }
}

TEST(TerrainInfoTest, ALongerRayReachesFartherGround) {
    testing_support::AmbientWorld world;
    TerrainInfo& probe =
        Probe(TerrainInfo::TerrainTypeEnum::HeightmapTerrain, {0, kGroundHeight + 150, 0});
    // From 350 above the ground, 400 units of ray end 50 below it. RayLength is measured from the
    // raised start, not from the probe, so both values must grow together to reach farther down.
    probe.RayAbove = 200;
    probe.RayLength = 400;
    probe.UpdateTerrainInfo();
    EXPECT_FALSE(probe.positionInvalid);
    EXPECT_FLOAT_EQ(probe.height, kGroundHeight);
}

// The box is centred 5 above the ground and is 10 tall, so its top is at 20 and covers the terrain
// at that spot.
TEST(TerrainInfoTest, OnlyATerrainCountsAsHeightmapGroundButAnyColliderAsMeshGround) {
    testing_support::AmbientWorld world;
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    rock.SetLayer(testing_support::kGroundLayer);
    rock.transform().SetPosition({500, kGroundHeight + 5, 500});
    rock.AddComponent<engine::BoxCollider>().SetSize({20, 10, 20});

    TerrainInfo& heightmap = Probe(TerrainInfo::TerrainTypeEnum::HeightmapTerrain, {500, 30, 500});
    heightmap.UpdateTerrainInfo();
    // The ray meets the rock first and the probe doesn't look on to the terrain beneath it, so the
    // position is invalid for heightmap ground.
    EXPECT_TRUE(heightmap.positionInvalid);

    TerrainInfo& mesh = Probe(TerrainInfo::TerrainTypeEnum::MeshTerrain, {500, 30, 500});
    mesh.UpdateTerrainInfo();
    EXPECT_FALSE(mesh.positionInvalid);
    // Mesh ground accepts the same hit and reports the top of the rock, 20, as the height.
    EXPECT_FLOAT_EQ(mesh.height, kGroundHeight + 10);
    EXPECT_NEAR(mesh.terrainAngle, 0.0f, 1e-3f);
}

// Equal weights keep the lower index, since a later layer must be strictly heavier: 0.5, 0.5, 0
// gives 0, and 0, 0.5, 0.5 gives 1.
TEST(TerrainInfoTest, TheDominantTextureIsTheFirstStrictlyHeaviestLayer) {
    testing_support::AmbientWorld world;
    auto data = world.terrain->GetComponent<engine::Terrain>()->terrainData;
    data->SetTerrainLayers({"grass", "sand", "rock"});
    const struct {
        std::vector<float> weights;
        int dominant;
    } cases[] = {{{0.5f, 0.5f, 0.0f}, 0}, {{0.2f, 0.3f, 0.5f}, 2}, {{0.0f, 0.5f, 0.5f}, 1}};
    TerrainInfo& probe = Probe(TerrainInfo::TerrainTypeEnum::HeightmapTerrain, {0, 20, 0});
    // The texture lookup is called on its own here, so the terrain data and position it reads are
    // filled in by hand.
    probe.terrainData = data;
    probe.terrainPos = world.terrain->transform().position();
    for (const auto& c : cases) {
        data->SetAlphamap(0, 0, c.weights);
        EXPECT_EQ(probe.GetDominateTexture(probe.terrainPos + glm::vec3(1, 0, 1)), c.dominant);
    }
    // The far corner maps one texel past the weight map; it reads the last texel.
    data->SetAlphamap(7, 7, {0, 0, 1});
    // The fraction is exactly 1 on both axes, which scales to index 8 on a map whose last index is
    // 7. Layer 2 can come just from that last texel, as texel 0, 0 still favours layer 1.
    const glm::vec3 farCorner = probe.terrainPos + data->size();
    EXPECT_EQ(probe.GetDominateTexture(farCorner), 2);
}

}  // namespace
