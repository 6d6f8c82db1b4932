// The run's graphics quality level: clamped to the presets there are, one per engine context.

#include "engine/core/quality_settings.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

TEST(QualitySettings, KeepsALevelOfThePresetsThereAre) {
    engine::Engine engine;
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    const struct { int set, kept; } cases[] = {{1, 1}, {2, 2}, {0, 0}, {3, 2}, {-1, 0}};
    for (const auto& c : cases) {
        engine::QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.kept) << c.set;
    }
}

TEST(QualitySettings, ANewRunStartsAtTheLightestLevel) {
    {
        engine::Engine engine;
        engine::QualitySettings::SetQualityLevel(2);
    }
    engine::Engine engine;
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
