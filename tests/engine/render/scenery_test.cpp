// Terrain meshes and scattered props from plain height and layer data.

#include "engine/render/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/terrain/terrain_data.h"

namespace engine::render {
namespace {

// 3x3 samples over 20 m: a ridge along the middle row, grass on the left
// column only, rocks everywhere at half weight.
TerrainSurface Small() {
    TerrainSurface t;
    t.resolution = 3;
    t.size = {20.0f, 20.0f};
    t.origin = {-10, 1, -10};
    t.heights = {0, 0, 0, 4, 4, 4, 0, 0, 0};
    t.layers = {
        {{0.5f, 0.7f, 0.3f}, {1, 0, 0, 1, 0, 0, 1, 0, 0}, "grass"},
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, "rock"}};
    return t;
}

TEST(Scenery, HeightsWeightsAndColoursAreInterpolatedAndClampedAtTheEdges) {
    const TerrainSurface t = Small();
    ASSERT_TRUE(t.valid());
    const struct {
        float x, z, height;
    } cases[] = {{-10, -10, 1}, {0, 0, 5}, {0, -5, 3}, {3, 5, 3}, {-50, 0, 5}, {0, 50, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(t.HeightAt(c.x, c.z), c.height) << c.x << ", " << c.z;
    }
    EXPECT_FLOAT_EQ(t.WeightAt(0, -10, 0), 1.0f);
    EXPECT_FLOAT_EQ(t.WeightAt(0, -5, 0), 0.5f);
    // Grass at full weight over rock at half: two parts grass to one part rock.
    const glm::vec3 grassAndRock = t.ColourAt(-10, 0);
    EXPECT_FLOAT_EQ(grassAndRock.g, (0.7f + 0.5f * 0.5f) / 1.5f);
    EXPECT_FLOAT_EQ(t.ColourAt(10, 0).g, 0.5f);  // rock alone, whatever its weight
    TerrainSurface bare = t;
    for (auto& layer : bare.layers) {
        std::fill(layer.weights.begin(), layer.weights.end(), 0.0f);
    }
    EXPECT_EQ(bare.ColourAt(0, 0), glm::vec3(0.5f));

    TerrainSurface bad = t;
    bad.layers[1].weights.pop_back();
    EXPECT_FALSE(bad.valid());
    EXPECT_TRUE(BuildTerrainMesh(bad).vertices.empty());
}

TEST(Scenery, TerrainMeshCoversTheGroundFacingUp) {
    const MeshData mesh = BuildTerrainMesh(Small());
    EXPECT_EQ(mesh.triangleCount(), 8u);
    for (const auto& v : mesh.vertices) {
        EXPECT_GT(v.normal.y, 0.0f);
    }
    EXPECT_EQ(mesh.boundsMax().y, 5.0f);
    EXPECT_TRUE(BuildWaterMesh(Small()).vertices.empty());
}

TEST(Scenery, PropsGrowWhereTheirLayerIsAndNotUnderWater) {
    TerrainSurface t = Small();
    t.size = {200.0f, 200.0f};
    t.origin = {-100, 0, -100};
    const auto props = ScatterProps(t, 1.0f, 3);
    EXPECT_EQ(props, ScatterProps(t, 1.0f, 3));  // same seed, same props
    std::size_t grass = 0;
    std::size_t rocks = 0;
    for (const auto& p : props) {
        if (p.kind == PropKind::Grass) {
            ++grass;
            EXPECT_LT(p.position.x, 0.0f);  // the grass layer fades out towards the middle
        } else {
            ++rocks;
        }
        EXPECT_FLOAT_EQ(p.position.y, t.HeightAt(p.position.x, p.position.z));
    }
    EXPECT_GT(grass, 0u);
    EXPECT_GT(rocks, 0u);
    EXPECT_LT(ScatterProps(t, 0.5f, 3).size(), props.size());

    t.waterLevel = 10.0f;  // above the whole ground
    EXPECT_TRUE(ScatterProps(t, 1.0f, 3).empty());
    EXPECT_EQ(BuildWaterMesh(t).triangleCount(), 8u);
}

// The water's surface carries its depth for the shallows and the shore band, and covers only
// the cells it reaches; the ground marks its hollows, where rain gathers.
TEST(Scenery, WaterKnowsItsDepthAndTheGroundItsHollows) {
    TerrainSurface t;
    t.resolution = 5;
    t.size = {40.0f, 40.0f};
    t.origin = {0, 0, 0};
    t.heights.assign(25, 3.0f);
    t.heights[2 * 5 + 2] = 0.0f;  // a pit in the middle
    t.layers = {{{0.5f, 0.5f, 0.5f}, std::vector<float>(25, 1.0f), ""}};
    t.waterLevel = 1.0f;
    const MeshData water = BuildWaterMesh(t);
    EXPECT_EQ(water.triangleCount(), 8u);  // the four cells about the pit
    ASSERT_FALSE(water.vertices.empty());
    float deepest = -10.0f;
    for (const MeshVertex& v : water.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 1.0f);
        deepest = std::max(deepest, v.colour.r);
        if (v.position.x != 20.0f || v.position.z != 20.0f) {
            EXPECT_FLOAT_EQ(v.colour.r, -2.0f);  // dry land, two metres above the water
        }
    }
    EXPECT_FLOAT_EQ(deepest, 1.0f);

    const MeshData ground = BuildTerrainMesh(t);
    float pit = 0.0f;
    float rim = 1.0f;
    for (const MeshVertex& v : ground.vertices) {
        EXPECT_EQ(static_cast<int>(v.surface), static_cast<int>(Surface::Ground));
        (v.position.y == 0.0f ? pit : rim) =
            v.position.y == 0.0f ? v.hollow : std::min(rim, v.hollow);
    }
    EXPECT_FLOAT_EQ(pit, 1.0f);  // far more than a metre below its surroundings
    EXPECT_FLOAT_EQ(rim, 0.0f);  // the plain about it lies above its own mean
}

// Grass bends all over and a tree only in its crowns; rocks stay put.
TEST(Scenery, OnlyThePlantsPartsThatBendInTheWindAreFoliage) {
    const auto foliage = [](const MeshVertex& v) {
        return static_cast<int>(v.surface) == static_cast<int>(Surface::Foliage);
    };
    const MeshData grass = BuildPropMesh(PropKind::Grass);
    ASSERT_FALSE(grass.vertices.empty());
    for (const MeshVertex& v : grass.vertices) {
        EXPECT_TRUE(foliage(v));
        EXPECT_GT(v.suppleness, 0.0f);
    }
    const MeshData tree = BuildPropMesh(PropKind::Tree);
    constexpr std::size_t kTrunk = 36;  // the first box's vertices: the trunk stands
    ASSERT_GT(tree.vertices.size(), kTrunk);
    for (std::size_t i = 0; i < tree.vertices.size(); ++i) {
        EXPECT_EQ(foliage(tree.vertices[i]), i >= kTrunk) << i;
    }
    for (const MeshVertex& v : BuildPropMesh(PropKind::Rock).vertices) {
        EXPECT_EQ(static_cast<int>(v.surface), static_cast<int>(Surface::Solid));
    }
}

TEST(Scenery, TheTerrainModulesDataIsDrawnAtAtMostTheAskedResolution) {
    TerrainData data;
    data.SetHeightmapResolution(5);
    data.SetSize({40.0f, 10.0f, 20.0f});
    std::vector<float> heights(25, 0.0f);
    heights[2 * 5 + 2] = 1.0f;  // a peak in the middle
    data.SetHeights(heights);
    data.SetTerrainLayers({"grass", "rock"});
    data.SetAlphamapResolution(2);
    data.SetAlphamap(1, 1, {0.0f, 1.0f});  // rock in the far corner
    data.SetWaterLevel(2.0f);
    const TerrainLayerLooks looks = [](std::string_view name) {
        return name == "rock" ? TerrainLayerLook{{0.5f, 0.5f, 0.5f}, "rock", 0.5f}
                              : TerrainLayerLook{{0.2f, 0.6f, 0.2f}, "grass", 1.0f};
    };
    const TerrainSurface t = SurfaceFromTerrain(data, {100, 5, 0}, looks, 3);
    ASSERT_TRUE(t.valid());
    EXPECT_EQ(t.resolution, 3);  // every second sample
    EXPECT_EQ(t.size, glm::vec2(40.0f, 20.0f));
    EXPECT_FLOAT_EQ(t.HeightAt(120, 10), 15.0f);  // the peak: 1 x 10 m above the base at 5
    EXPECT_FLOAT_EQ(t.HeightAt(100, 0), 5.0f);
    ASSERT_EQ(t.layers.size(), 2u);
    EXPECT_EQ(t.layers[1].scatter, "rock");
    EXPECT_FLOAT_EQ(t.WeightAt(1, 140, 20), 1.0f);
    EXPECT_FLOAT_EQ(t.WeightAt(0, 100, 0), 1.0f);

    // The water 2 m above the base at 5; every cell has a corner under it.
    ASSERT_TRUE(t.waterLevel.has_value());
    EXPECT_FLOAT_EQ(*t.waterLevel, 7.0f);
    const MeshData water = BuildWaterMesh(t);
    EXPECT_EQ(water.boundsMin(), glm::vec3(100, 7, 0));
    EXPECT_EQ(water.boundsMax(), glm::vec3(140, 7, 20));
    data.SetWaterLevel(std::nullopt);
    EXPECT_EQ(SurfaceFromTerrain(data, {100, 5, 0}, looks, 3).waterLevel, std::nullopt);
}

}  // namespace
}  // namespace engine::render
