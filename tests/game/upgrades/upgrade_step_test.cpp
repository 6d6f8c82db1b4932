#include "game/upgrades/upgrade_step.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace {

using Kind = game::UpgradeStep::Kind;

// A random step draws from the engine's generator.
TEST(UpgradeStepTest, EachKindRaisesAValueItsOwnWay) {
    engine::Engine engine;
    const struct {
        const char* what;
        game::UpgradeStep step;
        float value;
        float raised;
    } cases[] = {
        {"fixed", {Kind::Fixed, 2.0f, 0.0f, 0.0f}, 5.0f, 7.0f},
        {"fixed, a fraction", {Kind::Fixed, 0.2f, 0.0f, 0.0f}, 0.1f, 0.1f + 0.2f},
        {"shrinking, from 100", {Kind::Shrinking, 31.0f, 0.0f, 0.0f}, 100.0f, 131.0f},
        {"shrinking, from 131",
         {Kind::Shrinking, 31.0f, 0.0f, 0.0f},
         131.0f,
         131.0f + (31.0f / 131.0f) * 100.0f},
        {"random of one width", {Kind::Random, 0.0f, 0.25f, 0.25f}, 1.0f, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.step.Raised(c.value), c.raised);
    }
}

TEST(UpgradeStepTest, ARandomStepDrawsFromTheGamesGeneratorWithinItsEnds) {
    engine::Engine engine;
    const game::UpgradeStep step{Kind::Random, 0.0f, 0.2f, 0.3f};
    engine::Random::InitState(7);
    const float first = step.Raised(1.0f);
    engine::Random::InitState(7);
    EXPECT_EQ(step.Raised(1.0f), first) << "the same seed, the same step";
    for (int i = 0; i < 100; ++i) {
        const float raised = step.Raised(1.0f) - 1.0f;
        EXPECT_GE(raised, 0.2f - 1e-6f);
        EXPECT_LE(raised, 0.3f + 1e-6f);
    }
}

TEST(UpgradeStepTest, KindsAreNamedAsTheContentWritesThem) {
    EXPECT_EQ(game::UpgradeStepKindFromName("Fixed"), Kind::Fixed);
    EXPECT_EQ(game::UpgradeStepKindFromName("Random"), Kind::Random);
    EXPECT_EQ(game::UpgradeStepKindFromName("Shrinking"), Kind::Shrinking);
    EXPECT_EQ(game::UpgradeStepKindFromName("fixed"), std::nullopt);
    EXPECT_EQ(game::UpgradeStepKindFromName(""), std::nullopt);
}

}  // namespace
