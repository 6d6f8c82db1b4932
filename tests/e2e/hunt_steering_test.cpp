// The bot's hunting keys: which way it turns, when it runs and when it bites, on a route too.

#include "app/hunt_steering.h"

#include <gtest/gtest.h>

#include <optional>

namespace app {
namespace {

TEST(HuntSteering, TurnsTowardsThePreyRunsAtItAndBitesWhenClose) {
    struct Case {
        const char* what;
        glm::vec3 prey;
        bool forward, left, right, run, attack;
    };
    // The animal stands at the origin facing +z; +x is its right.
    const Case cases[] = {
        {"far ahead", {0, 0, 40}, true, false, false, true, false},
        {"ahead, a little to the right", {2, 0, 40}, true, false, false, true, false},
        {"far, well to the right", {30, 0, 30}, true, false, true, true, false},
        {"far, behind on the left", {-10, 0, -40}, false, true, false, false, false},
        {"close, off to the left: turns on the spot", {-5, 0, 5}, false, true, false, false, false},
        {"within a bite", {0.3f, 0, 2}, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        const HuntKeys keys = SteerTowards({0, 0, 0}, {0, 0, 1}, c.prey);
        EXPECT_EQ(keys.forward, c.forward) << c.what;
        EXPECT_EQ(keys.left, c.left) << c.what;
        EXPECT_EQ(keys.right, c.right) << c.what;
        EXPECT_EQ(keys.run, c.run) << c.what;
        EXPECT_EQ(keys.attack, c.attack) << c.what;
    }
}

TEST(HuntSteering, HeightDoesNotChangeTheAim) {
    const HuntKeys flat = SteerTowards({0, 0, 0}, {0, 0, 1}, {0, 0, 2});
    const HuntKeys uphill = SteerTowards({0, -1.5f, 0}, {0, 0, 1}, {0, 3, 2});
    EXPECT_TRUE(flat.attack);
    EXPECT_TRUE(uphill.attack);
}

TEST(HuntSteering, OnARouteItBitesThePreyWithinABiteAndNeverAWaypoint) {
    struct Case {
        const char* what;
        glm::vec3 prey;
        std::optional<glm::vec3> waypoint;
        bool forward, left, right, attack;
    };
    // The animal stands at the origin facing +z; +x is its right.
    const Case cases[] = {
        {"the prey at its shoulder, the route behind",
         {0.6f, 0, 0.6f},
         glm::vec3(0, 0, -5),
         false,
         false,
         true,
         true},
        {"the prey ahead within a bite, the route off left",
         {0, 0, 2},
         glm::vec3(-5, 0, 0),
         true,
         false,
         false,
         true},
        {"the prey beyond a bite, a waypoint within one",
         {0, 0, 10},
         glm::vec3(0, 0, 2),
         true,
         false,
         false,
         false},
        {"the prey beyond a bite, a waypoint off right",
         {0, 0, 10},
         glm::vec3(4, 0, 0),
         false,
         false,
         true,
         false},
        {"no route: the prey", {0, 0, 2}, std::nullopt, true, false, false, true},
    };
    for (const Case& c : cases) {
        const HuntKeys keys = HuntKeysFor({0, 0, 0}, {0, 0, 1}, c.prey, c.waypoint);
        EXPECT_EQ(keys.forward, c.forward) << c.what;
        EXPECT_EQ(keys.left, c.left) << c.what;
        EXPECT_EQ(keys.right, c.right) << c.what;
        EXPECT_EQ(keys.attack, c.attack) << c.what;
    }
}

}  // namespace
}  // namespace app
