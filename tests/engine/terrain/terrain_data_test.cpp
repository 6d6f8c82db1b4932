// Terrain data on surfaces whose answers are known: a plane and a slope.
#include "engine/terrain/terrain_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// 100 × 100 m, 50 m high at a stored 1, heights h(u, v) on a 17² grid.
template <class Height>
TerrainData Surface(Height height) {
    TerrainData data;
    data.SetHeightmapResolution(17);
    data.SetSize({100.0f, 50.0f, 100.0f});
    std::vector<float> heights;
    // Fills 17 × 17 = 289 samples row by row, with x running fastest. Dividing by 16, not 17,
    // makes the last sample land exactly on 1, the far edge.
    for (int z = 0; z < 17; ++z) {
        for (int x = 0; x < 17; ++x) {
            heights.push_back(height(x / 16.0f, z / 16.0f));
        }
    }
    data.SetHeights(heights);
    return data;
}

TEST(TerrainData, HeightNormalAndSteepnessOnAPlaneAndASlope) {
    const TerrainData plane = Surface([](float, float) { return 0.2f; });
    // Rises 0.5 × 50 m = 25 m over the 100 m width along x: 14.04°.
    const TerrainData slope = Surface([](float u, float) { return 0.5f * u; });
    const float slopeAngle = glm::degrees(std::atan(25.0f / 100.0f));
    // The height grows by 0.25 m per metre of x, so the upward normal leans against the rise,
    // along (-0.25, 1, 0).
    const glm::vec3 slopeNormal = glm::normalize(glm::vec3(-0.25f, 1.0f, 0.0f));

    struct Case {
        const TerrainData* data;
        float u, v;
        float height;
        glm::vec3 normal;
        float steepness;
    };
    // The plane stores 0.2, and 0.2 × 50 m is 10 m everywhere. On the slope the height is 25 m ×
    // u: 0.53 gives 13.25 m and lies at 8.48 grid steps, between samples 8 and 9. A u of 2 is
    // clamped to 1 and gives 25 m. The normal and the steepness must hold at the edges too, where
    // a sample has neighbours on one side only.
    const Case cases[] = {
        {&plane, 0.0f, 0.0f, 10.0f, {0, 1, 0}, 0.0f},
        {&plane, 0.37f, 0.81f, 10.0f, {0, 1, 0}, 0.0f},
        {&plane, -3.0f, 7.0f, 10.0f, {0, 1, 0}, 0.0f},  // clamped to the edge
        {&slope, 0.0f, 0.5f, 0.0f, slopeNormal, slopeAngle},
        {&slope, 0.5f, 0.5f, 12.5f, slopeNormal, slopeAngle},
        {&slope, 0.53f, 0.2f, 13.25f, slopeNormal, slopeAngle},  // between samples
        {&slope, 1.0f, 1.0f, 25.0f, slopeNormal, slopeAngle},
        {&slope, 2.0f, 0.5f, 25.0f, slopeNormal, slopeAngle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " v " << c.v);
        EXPECT_NEAR(c.data->GetInterpolatedHeight(c.u, c.v), c.height, 1e-4f);
        const glm::vec3 n = c.data->GetInterpolatedNormal(c.u, c.v);
        EXPECT_NEAR(n.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(n.y, c.normal.y, 1e-5f);
        EXPECT_NEAR(n.z, c.normal.z, 1e-5f);
        EXPECT_NEAR(c.data->GetSteepness(c.u, c.v), c.steepness, 1e-3f);
    }
}

TEST(TerrainData, TerrainSamplesRelativeToItsBase) {
    Engine engine;
    GameObject& object = GameObject::Create("Terrain");
    object.transform().SetPosition({-50.0f, 7.0f, 200.0f});
    Terrain& terrain = object.AddComponent<Terrain>();
    terrain.terrainData =
        std::make_shared<TerrainData>(Surface([](float u, float) { return 0.5f * u; }));
    // x = 0 lies 50 m from the base at -50, so u is 0.5 and the height 12.5 m. The base height of
    // 7 is not added, and the y of 999 is ignored.
    EXPECT_NEAR(terrain.SampleHeight({0.0f, 999.0f, 250.0f}), 12.5f, 1e-4f);
    // z = 225 is 25 m from the base at 200, a quarter of the 100 m length.
    EXPECT_EQ(terrain.NormalizedPosition({0.0f, 0.0f, 225.0f}), glm::vec2(0.5f, 0.25f));
    // The far corner, x = -50 + 100 and z = 200 + 100, still counts as inside, and 0.1 m further
    // does not. The y of 0 lies below the base and plays no part.
    EXPECT_TRUE(terrain.Contains({50.0f, 0.0f, 300.0f}));
    EXPECT_FALSE(terrain.Contains({50.1f, 0.0f, 300.0f}));
    // Adding the component was enough to make it the active terrain.
    EXPECT_EQ(Terrain::activeTerrain().get(), &terrain);
}

TEST(TerrainData, WeightMapsSumToOneAndReadBackByBlock) {
    TerrainData data;
    data.SetTerrainLayers({"grass", "sand", "rock"});
    data.SetAlphamapResolution(4);
    EXPECT_EQ(data.GetAlphamaps(3, 3, 1, 1), (std::vector<float>{1, 0, 0}));  // all on layer 0

    // Weights are divided by their sum on storing: 1 and 3 add up to 4 and become 0.25 and 0.75.
    data.SetAlphamap(1, 2, {1.0f, 3.0f, 0.0f});
    // A sum of zero cannot be divided by; the cell falls back to full weight on layer 0.
    data.SetAlphamap(2, 2, {0.0f, 0.0f, 0.0f});
    data.SetAlphamap(3, 2, {-1.0f, 0.0f, 2.0f});  // a negative weight counts as 0
    EXPECT_EQ(data.GetAlphamaps(1, 2, 1, 1), (std::vector<float>{0.25f, 0.75f, 0.0f}));
    // The arguments are x, y, width and height. The weights of one cell stand together, so the
    // first three values belong to cell (2, 2) and the next three to (3, 2), where -1, 0, 2 became
    // 0, 0, 1.
    EXPECT_EQ(data.GetAlphamaps(2, 2, 2, 1), (std::vector<float>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(data.GetAlphamaps(0, 0, 4, 4).size(), 4u * 4u * 3u);
}

TEST(TerrainData, DominantLayerIsTheFirstStrictlyHeaviest) {
    struct Case {
        std::vector<float> weights;
        int dominant;
    };
    // On a tie the lower index wins, so 0.2, 0.4, 0.4 gives 1. All zeros and an empty list both
    // give 0, so the result does not prove that such a layer exists.
    const Case cases[] = {
        {{0.5f, 0.5f}, 0}, {{0.2f, 0.4f, 0.4f}, 1}, {{0.1f, 0.2f, 0.7f}, 2}, {{0.0f, 0.0f}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerrainData::DominantLayer(c.weights), c.dominant);
    }
}

}  // namespace
}  // namespace engine
