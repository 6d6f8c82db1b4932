// The bot's way round ground too steep to climb.

#include "app/hunt_route.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace app {
namespace {

// 100 m square, 10 m cells: a cliff 20 m high along z = 50, with a gentle ramp up it at x 80..90.
RouteGround Cliff(bool ramp) {
    RouteGround ground;
    ground.cell = 10.0f;
    ground.cells = 10;
    ground.height = [](glm::vec2 p) { return p.y >= 50.0f ? 20.0f : 0.0f; };
    ground.steepness = [ramp](glm::vec2 p) {
        const bool face = p.y >= 40.0f && p.y < 60.0f;
        return face && !(ramp && p.x >= 80.0f && p.x < 90.0f) ? 70.0f : 5.0f;
    };
    return ground;
}

TEST(HuntRoute, GoesRoundWhatItCannotClimbAndStraightDownWhatItCan) {
    const auto route = FindRoute(Cliff(true), {15, 15}, {15, 85});
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), glm::vec2(15, 85));
    EXPECT_TRUE(std::ranges::any_of(route, [](glm::vec2 p) {
        return p.x == 85.0f && p.y == 55.0f;
    })) << "up the ramp";

    const auto down = FindRoute(Cliff(false), {15, 85}, {15, 15});
    ASSERT_FALSE(down.empty()) << "any ground may be walked down";
    EXPECT_LE(down.size(), 7u) << "straight down the face";

    EXPECT_TRUE(FindRoute(Cliff(false), {15, 15}, {15, 85}).empty()) << "no way up";
    EXPECT_TRUE(FindRoute(Cliff(true), {15, 15}, {150, 85}).empty()) << "off the ground";
}

}  // namespace
}  // namespace app
