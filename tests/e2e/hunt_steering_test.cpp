// The bot's hunting keys: which way it turns, when it runs and when it bites.

#include "app/hunt_steering.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace app
