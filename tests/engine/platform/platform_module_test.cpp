// The headless platform and the window size kept in the data folder.

#include "engine/platform/platform_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine::platform {
namespace {

TEST(PlatformModule, HeadlessRunsKeepTheFixedStepAndHaveNoDevices) {
    auto headless = PlatformModule::CreateHeadless();
    EXPECT_FALSE(headless->windowed());
    for (int i = 0; i < 3; ++i) {
        // EXPECT_EQ on doubles is exact, so a step measured from a clock or rounded through float
        // would fail. Asking three times shows that the first call is no special case.
        EXPECT_EQ(headless->MeasureFrameTime(), 1.0 / 60.0);
    }
    EXPECT_FALSE(headless->gamepad().connected);
    EXPECT_TRUE(headless->touches().empty());
    EXPECT_EQ(headless->drawableSize(), glm::ivec2(1280, 720));
}

TEST(PlatformModule, AHeadlessScreenTakesEverySizeItIsGiven) {
    auto headless = PlatformModule::CreateHeadless();
    const glm::ivec2 sizes[] = {{640, 360}, {2400, 1080}, {1, 1}, {1280, 720}};
    for (const glm::ivec2 size : sizes) {
        std::string error;
        EXPECT_TRUE(headless->Resize(size, &error)) << error;
        EXPECT_EQ(headless->drawableSize(), size);
    }
}

TEST(WindowPlacement, AnOldVersionsSizeReadsBack) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "window.json";
    EXPECT_EQ(LoadWindowPlacement(file), std::nullopt);
    std::ofstream(file) << R"({"width": 1600, "height": 900, "fullscreen": true})";
    auto placement = LoadWindowPlacement(file);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 1600);
    EXPECT_EQ(placement->height, 900);
    EXPECT_TRUE(placement->fullscreen);
}

TEST(WindowPlacement, ADamagedFileIsSetAsideAndReadsAsNone) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"width\": 12"},
        {"not an object", "[1280, 720]"},
        {"a side missing", R"({"width": 1280})"},
        {"a side out of range", R"({"width": 1280, "height": 100000})"},
        {"a side that is text", R"({"width": "1280", "height": 720})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and log capture, so a file set aside or a line logged by
        // an earlier case can't add to this one's counts.
        testing_support::TempDir dir;
        const auto file = dir.path() / "window.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(file) << c.text;
        LogCapture log;
        EXPECT_EQ(LoadWindowPlacement(file), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // Only the prefix of the new name is checked, as what follows it may vary. Together with
        // the missing window.json this shows the damaged file was renamed, not deleted or copied.
        std::size_t kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            kept += entry.path().filename().string().starts_with("window.json.corrupt-") ? 1 : 0;
        }
        EXPECT_EQ(kept, 1u);
    }
}

}  // namespace
}  // namespace engine::platform
