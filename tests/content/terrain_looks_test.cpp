// Every layer of the maps' terrains has its own look.

#include "content/terrain_looks.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/terrain/terrain_data.h"
#include "game/campaign/maps_data.h"
#include "tests/support/game_world.h"

namespace content {
namespace {

TEST(TerrainLooks, EveryMapLayerIsKnown) {
    testing_support::GameWorld world;
    ASSERT_EQ(Install(), std::nullopt);
    // The look given to a name that matches no layer serves as the yardstick: a map layer with
    // this colour counts as missing from the table, so a real look must not reuse it.
    const auto unknown = TerrainLook("no such layer");
    for (const auto& map : Campaign().maps) {
        for (const auto& layer : MapTerrainData(map.Id)->terrainLayers()) {
            EXPECT_NE(TerrainLook(layer).colour, unknown.colour) << map.name << ": " << layer;
        }
    }
}

}  // namespace
}  // namespace content
