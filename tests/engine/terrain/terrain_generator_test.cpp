// Generated terrains: reproducible from their settings, layers where the rules put them.
#include "engine/terrain/terrain_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Rule heights and waterLevel are fractions of size.y, so a water level of 0.25 with a height of
// 30 means 7.5. Mud takes heights below 0.3, while grass and rock share those above and part at
// steepness 25. The tests repeat these numbers in their limits, so change both together.
TerrainSettings Hills(std::uint64_t seed) {
    TerrainSettings s;
    s.seed = seed;
    s.size = {200.0f, 30.0f, 200.0f};
    s.heightmapResolution = 65;
    s.alphamapResolution = 32;
    s.ridges = 0.4f;
    s.waterLevel = 0.25f;
    s.waterDepth = 0.0f;
    s.layers = {{.name = "mud", .minHeight = 0.0f, .maxHeight = 0.3f},
                {.name = "grass", .minHeight = 0.3f, .maxHeight = 1.0f, .maxSteepness = 25.0f},
                {.name = "rock", .minHeight = 0.3f, .maxHeight = 1.0f, .minSteepness = 25.0f}};
    return s;
}

// Each run fills its own object, so equal bytes come from equal settings and not from reusing one
// result. The run with seed 8 rules out a generator that ignores the seed.
TEST(TerrainGenerator, SameSettingsGiveTheSameBytesAndSeedsDiffer) {
    TerrainData a;
    TerrainData b;
    TerrainData c;
    GenerateTerrain(Hills(7), a);
    GenerateTerrain(Hills(7), b);
    GenerateTerrain(Hills(8), c);
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_NE(a.Bytes(), c.Bytes());
    EXPECT_EQ(a.heightmapResolution(), 65);
    EXPECT_EQ(a.size(), glm::vec3(200.0f, 30.0f, 200.0f));
    EXPECT_EQ(a.terrainLayers(), (std::vector<std::string>{"mud", "grass", "rock"}));
}

TEST(TerrainGenerator, ReliefSpansTheHeightAndBedsFlattenAtTheWater) {
    TerrainData data;
    GenerateTerrain(Hills(3), data);
    const auto [low, high] = std::minmax_element(data.heights().begin(), data.heights().end());
    EXPECT_FLOAT_EQ(*low, 0.25f);  // waterDepth 0: every bed is at the water surface
    EXPECT_FLOAT_EQ(*high, 1.0f);
    ASSERT_TRUE(data.waterLevel().has_value());
    EXPECT_FLOAT_EQ(*data.waterLevel(), 0.25f * data.size().y);  // metres above the base

    TerrainSettings dry = Hills(3);
    dry.waterLevel = 0.0f;
    // The same data object is filled again, so generating dry terrain must clear the water level
    // stored by the first run.
    GenerateTerrain(dry, data);
    EXPECT_EQ(data.waterLevel(), std::nullopt);
}

TEST(TerrainGenerator, LayersFollowHeightAndSlopeAndWeightsSumToOne) {
    TerrainData data;
    GenerateTerrain(Hills(11), data);
    int checked[3] = {0, 0, 0};
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            const std::vector<float> w = data.GetAlphamaps(column, row, 1, 1);
            EXPECT_NEAR(w[0] + w[1] + w[2], 1.0f, 1e-5f);
            // Samples the centre of the alphamap cell (column 0 gives 0.5 / 32 = 0.015625), so
            // height and steepness are read where the weights apply.
            const float u = (column + 0.5f) / 32.0f;
            const float v = (row + 0.5f) / 32.0f;
            const float height = data.GetInterpolatedHeight(u, v) / 30.0f;
            // The rules meet at height 0.3 and steepness 25. Cells near those borders, such as
            // height 0.32 or steepness 27, get the sum check alone.
            const float steepness = data.GetSteepness(u, v);
            // Well inside a rule's ranges its layer holds all the weight.
            if (height < 0.25f) {
                EXPECT_EQ(w[0], 1.0f);
                ++checked[0];
            } else if (height > 0.35f && steepness < 20.0f) {
                EXPECT_EQ(w[1], 1.0f);
                ++checked[1];
            } else if (height > 0.35f && steepness > 30.0f) {
                EXPECT_EQ(w[2], 1.0f);
                ++checked[2];
            }
        }
    }
    // Without this the test could pass with no mud or grass cell ever compared.
    EXPECT_GT(checked[0] + checked[1], 0);
}

}  // namespace
}  // namespace engine
