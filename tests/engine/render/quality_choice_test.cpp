// The first start's level from given frame times.

#include "engine/render/quality_choice.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

std::vector<float> Frames(float milliseconds, std::size_t count = 20) {
    return std::vector<float>(count, milliseconds / 1000.0f);
}

TEST(QualityChoice, TheHighestLevelThatHoldsSixtyFramesASecondAboveLevelsThatHoldToo) {
    std::vector<float> hitchy = Frames(10.0f);
    hitchy[3] = 0.2f;  // one stray hitch of 200 ms does not decide
    hitchy[9] = 0.05f;
    std::vector<float> mostlySlow = Frames(25.0f);
    std::fill(mostlySlow.begin(), mostlySlow.begin() + 10, 0.010f);
    const struct {
        const char* what;
        std::vector<std::vector<float>> times;
        int level;
    } cases[] = {
        {"fast everywhere", {Frames(4), Frames(6), Frames(9)}, 2},
        {"high misses", {Frames(8), Frames(14), Frames(22)}, 1},
        {"only low holds", {Frames(15), Frames(30), Frames(60)}, 0},
        {"nothing holds", {Frames(40), Frames(80), Frames(120)}, 0},
        {"vsync at 60 Hz", {Frames(16.7f), Frames(16.9f), Frames(17.1f)}, 2},
        {"a hitch does not decide", {Frames(5), hitchy, Frames(12)}, 2},
        {"half the frames slow", {Frames(5), mostlySlow, Frames(5)}, 0},
        {"not measured above low", {Frames(8), {}, {}}, 0},
        {"a lighter level missed", {Frames(8), Frames(30), Frames(10)}, 0},
        {"nothing measured", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseQualityLevel(c.times), c.level) << c.what;
    }
    EXPECT_EQ(ChooseQualityLevel(std::vector<std::vector<float>>{Frames(20), Frames(30)}, 0.04f),
              1);
}

}  // namespace
}  // namespace engine::render
