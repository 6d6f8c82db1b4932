// The way round ground too steep to climb, and the ground an animal can walk to and back from.

#include "engine/physics/route_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// 100 m square, points 2 m apart: a cliff 20 m high whose face lies between two rows of points
// (z 50.5..51.5), so both rows stand on gentle ground; with `ramp`, a gentle ramp up it at
// x 80..90 from z 30 to 70.
RouteGround Cliff(bool ramp) {
    RouteGround ground;
    ground.size = {100.0f, 100.0f};
    ground.cell = 2.0f;
    const auto onRamp = [ramp](glm::vec2 p) { return ramp && p.x >= 80.0f && p.x <= 90.0f; };
    ground.height = [onRamp](glm::vec2 p) {
        const float rise = onRamp(p) ? (p.y - 30.0f) / 40.0f : p.y - 50.5f;
        return 20.0f * std::clamp(rise, 0.0f, 1.0f);
    };
    ground.steepness = [onRamp](glm::vec2 p) {
        if (onRamp(p)) {
            return p.y >= 30.0f && p.y <= 70.0f ? 27.0f : 2.0f;
        }
        return p.y >= 50.5f && p.y <= 51.5f ? 87.0f : 2.0f;
    };
    return ground;
}

TEST(RoutePlanner, GoesRoundWhatItCannotClimbAndStraightDownWhatItCan) {
    RoutePlanner ramp(Cliff(true));
    const auto up = ramp.Find({15, 15}, {15, 85});
    ASSERT_FALSE(up.empty());
    EXPECT_LE(glm::distance(up.back(), glm::vec2(15, 85)), 2.0f);
    for (std::size_t i = 1; i < up.size(); ++i) {
        if (up[i - 1].y < 50.5f && up[i].y > 51.5f) {
            EXPECT_TRUE(up[i].x >= 80.0f && up[i].x <= 90.0f) << "up the face at x " << up[i].x;
        }
    }

    RoutePlanner cliff(Cliff(false));
    const auto down = cliff.Find({15, 85}, {15, 15});
    ASSERT_FALSE(down.empty()) << "any ground may be walked down";
    EXPECT_TRUE(std::ranges::all_of(down, [](glm::vec2 p) {
        return std::abs(p.x - 15.0f) <= 1.0f;
    })) << "straight down the face";

    const auto stopped = cliff.Find({15, 15}, {15, 85});
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back(), glm::vec2(16, 50)) << "no way up: as near as it gets, under the face";

    EXPECT_TRUE(cliff.Find({150, 15}, {15, 85}).empty()) << "off the ground";
}

TEST(RoutePlanner, AStraightWalkFollowsTheCharacterMoversRule) {
    RoutePlanner cliff(Cliff(false));
    struct Case {
        const char* what;
        glm::vec2 from, to;
        bool walkable;
    };
    for (const Case& c : {
             Case{"up the face between two gentle points", {15, 50}, {15, 52}, false},
             Case{"down it", {15, 52}, {15, 50}, true},
             Case{"a steep step lower than the step offset", {15, 50}, {15, 50.51f}, true},
             Case{"on the face, any higher", {15, 51}, {15, 51.2f}, false},
             Case{"on the face, down", {15, 51}, {15, 49}, true},
             Case{"along the top", {15, 60}, {85, 60}, true},
         }) {
        EXPECT_EQ(cliff.Walkable(c.from, c.to), c.walkable) << c.what;
    }
}

TEST(RoutePlanner, ARoundTripHoldsWhatCanBeWalkedToAndBackFromWithinItsReach) {
    struct Case {
        const char* what;
        bool ramp;
        glm::vec2 from;
        float reach;
        std::vector<glm::vec2> in, out;
    };
    const Case cases[] = {
        {"below a cliff", false, {15, 15}, 200, {{15, 15}, {60, 40}, {95, 49}}, {{15, 60}}},
        {"on top of it: down is one way", false, {15, 85}, 200, {{15, 85}, {85, 60}}, {{15, 15}}},
        {"with a ramp up it", true, {15, 15}, 200, {{15, 15}, {15, 85}, {85, 60}}, {}},
        {"only as far as the reach",
         true,
         {15, 15},
         20,
         {{15, 33}, {33, 15}},
         {{15, 45}, {40, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoutePlanner planner(Cliff(c.ramp));
        const RouteRegion region = planner.RoundTrip(c.from, c.reach);
        for (const glm::vec2 p : c.in) {
            EXPECT_TRUE(region.Contains(p)) << p.x << ", " << p.y;
        }
        for (const glm::vec2 p : c.out) {
            EXPECT_FALSE(region.Contains(p)) << p.x << ", " << p.y;
        }
    }
    RoutePlanner planner(Cliff(false));
    EXPECT_EQ(planner.RoundTrip({150, 15}, 200.0f).size(), 0u) << "off the ground";
    EXPECT_EQ(planner.RoundTrip({15, 15}, 200.0f).size(), 51u * 26u) << "the rows below the face";

    // Held to the ground above the face, a route down it stops at its top instead.
    const RouteRegion top = planner.RoundTrip({15, 85}, 200.0f);
    const auto kept = planner.Find({15, 85}, {15, 15}, &top);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(std::ranges::all_of(kept, [](glm::vec2 p) { return p.y > 51.5f; }));
    EXPECT_EQ(kept.back().y, 52.0f) << "as near as it gets, on top";
    EXPECT_LE(planner.Find({15, 85}, {15, 15}).back().y, 16.0f) << "else straight down";
}

}  // namespace
}  // namespace engine
