// Where missions start: on every map of the game, and on made grounds with water, a plateau
// behind cliffs and slopes, the start and spawn points stand on dry, gentle ground that the
// player's animal can walk between.

#include "content/spawn_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/route_planner.h"
#include "engine/terrain/terrain.h"
#include "tests/support/game_world.h"

namespace content {
namespace {

// What every layout must hold on its terrain.
void ExpectSound(const engine::Terrain& terrain, const SpawnLayout& layout,
                 const SpawnLayoutSettings& settings) {
    const engine::TerrainData& data = *terrain.terrainData;
    const float water = data.waterLevel().value_or(-1.0e9f);
    ASSERT_EQ(layout.points.size(),
              static_cast<std::size_t>(settings.innerSpawnPoints + settings.outerSpawnPoints));
    engine::CharacterMoverSettings rule = settings.climbing;
    rule.slopeLimit -= settings.routeSlopeMargin;
    engine::RoutePlanner planner(engine::RouteGround::Of(terrain, settings.routeCell, rule));
    const glm::vec2 start{layout.start.x, layout.start.z};
    // A walk arrives when its route ends at the grid point next to the goal.
    const auto arrives = [&](glm::vec2 from, glm::vec2 to) {
        const std::vector<glm::vec2> route = planner.Find(from, to);
        return glm::distance(from, to) <= settings.routeCell ||
               (!route.empty() && glm::distance(route.back(), to) <= settings.routeCell);
    };
    std::vector<glm::vec3> all{layout.start};
    all.insert(all.end(), layout.points.begin(), layout.points.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const glm::vec3 at = all[i];
        SCOPED_TRACE(i == 0 ? std::string("the start") : "point " + std::to_string(i - 1));
        EXPECT_TRUE(terrain.Contains(at));
        EXPECT_NEAR(at.y, terrain.GetPosition().y + terrain.SampleHeight(at), 1e-3f)
            << "on the ground";
        EXPECT_GE(at.y - terrain.GetPosition().y, water + settings.dryMargin) << "above the water";
        const glm::vec2 uv = terrain.NormalizedPosition(at);
        EXPECT_LE(data.GetSteepness(uv.x, uv.y), settings.gentleSlope);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(glm::distance(at, all[j]), settings.spacing) << "and point " << j;
        }
        if (i > 0) {
            const glm::vec2 point{at.x, at.z};
            EXPECT_TRUE(arrives(start, point)) << "walked to from the start";
            EXPECT_TRUE(arrives(point, start)) << "and back";
        }
    }
}

TEST(SpawnLayout, OnEveryMapTheStartAndPointsStandOnDryGentleGroundWalkedBetween) {
    testing_support::GameWorld world;
    ASSERT_EQ(Install(), std::nullopt);
    const SpawnLayoutSettings settings;
    for (const game::Maps& map : Campaign().maps) {
        SCOPED_TRACE(map.name);
        engine::GameObject& ground = engine::GameObject::Create("Terrain");
        engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
        terrain.terrainData = MapTerrainData(map.Id);
        ExpectSound(terrain, PlanSpawnLayout(terrain, settings), settings);
    }
}

// A 400 m square of made ground, 60 m high at most, with water `water` metres deep.
std::shared_ptr<engine::TerrainData> Made(const std::function<float(glm::vec2)>& height,
                                          std::optional<float> water) {
    constexpr int kResolution = 257;
    constexpr float kSize = 400.0f;
    constexpr float kHigh = 60.0f;
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(kResolution);
    data->SetSize({kSize, kHigh, kSize});
    std::vector<float> heights;
    for (int z = 0; z < kResolution; ++z) {
        for (int x = 0; x < kResolution; ++x) {
            const float step = kSize / (kResolution - 1);
            heights.push_back(height({step * static_cast<float>(x), step * static_cast<float>(z)}) /
                              kHigh);
        }
    }
    data->SetHeights(std::move(heights));
    data->SetWaterLevel(water);
    return data;
}

TEST(SpawnLayout, TheStartLeavesTheWaterAndPointsKeepOffWaterPlateausAndSlopes) {
    SpawnLayoutSettings settings;
    settings.innerSpawnRadius = 50.0f;
    settings.outerSpawnRadius = 120.0f;
    const glm::vec2 middle{200.0f, 200.0f};
    struct Case {
        const char* what;
        std::function<float(glm::vec2)> height;
        std::optional<float> water;
        // Where no point may stand (besides what every layout holds).
        std::function<bool(glm::vec2)> shunned;
    };
    const auto plateau = [](glm::vec2 p) {
        return glm::distance(p, glm::vec2(200.0f, 250.0f)) < 25.0f;
    };
    const Case cases[] = {
        {"a lake over the middle: 1 m deep there, dry 60 m out",
         [middle](glm::vec2 p) { return 9.0f + 0.05f * glm::distance(p, middle); }, 10.0f,
         [middle](glm::vec2 p) { return glm::distance(p, middle) < 20.0f; }},
        {"a plateau 20 m up behind cliffs where the first point would be",
         [plateau](glm::vec2 p) { return plateau(p) ? 30.0f : 10.0f; }, std::nullopt, plateau},
        {"a bank too steep to climb along the east, flat on top",
         [](glm::vec2 p) {
             return p.x > 240.0f ? std::min(10.0f + 1.5f * (p.x - 240.0f), 50.0f) : 10.0f;
         },
         std::nullopt, [](glm::vec2 p) { return p.x > 240.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        engine::GameObject& ground = engine::GameObject::Create("Terrain");
        engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
        terrain.terrainData = Made(c.height, c.water);
        const SpawnLayout layout = PlanSpawnLayout(terrain, settings);
        ExpectSound(terrain, layout, settings);
        EXPECT_FALSE(c.shunned({layout.start.x, layout.start.z}));
        for (const glm::vec3 point : layout.points) {
            EXPECT_FALSE(c.shunned({point.x, point.z})) << point.x << ", " << point.z;
        }
    }
}

}  // namespace
}  // namespace content
