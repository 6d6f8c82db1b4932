#include "engine/core/random.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Mixes integer, float and vector draws, so a change in how any of these uses up the generator
// shows in the sequence. Integers become floats to fit one list of 200 values.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 10)));
        out.push_back(Random::Range(-2.0f, 2.0f));
        out.push_back(Random::value());
        out.push_back(Random::onUnitSphere().x);
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EngineSettings settings;
    settings.seed = 42;
    std::vector<float> first, second, reseeded, other;
    {
        Engine engine(settings);
        first = Draws();
        // The generator has already moved on by a full Draws, so this must reset it completely.
        Random::InitState(42);
        reseeded = Draws();
    }
    {
        Engine engine(settings);
        second = Draws();
    }
    settings.seed = 43;
    {
        Engine engine(settings);
        other = Draws();
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, reseeded);
    EXPECT_NE(first, other);
}

TEST(Random, PeekTellsTheNextDrawWithoutTakingIt) {
    EngineSettings settings;
    settings.seed = 42;
    std::uint64_t peeked = 0;
    std::vector<float> afterPeeks;
    {
        Engine engine(settings);
        peeked = Random::Peek();
        EXPECT_EQ(Random::Peek(), peeked);
        afterPeeks = Draws();
        EXPECT_NE(Random::Peek(), peeked);  // drawing moved it on
    }
    Engine engine(settings);
    EXPECT_EQ(Draws(), afterPeeks);
}

TEST(Random, RangesHoldTheirBounds) {
    Engine engine;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(3, 6);
        ASSERT_GE(n, 3);
        // Integer ranges leave out the upper bound, so only 3, 4 and 5 can come; float ranges may
        // return theirs.
        ASSERT_LT(n, 6);
        sawLow |= n == 3;
        sawHigh |= n == 5;
        const float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The span here is 4294967295, more than an int can hold, so it must not be computed in int.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

}  // namespace
}  // namespace engine
