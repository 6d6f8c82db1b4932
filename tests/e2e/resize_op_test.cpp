// The resize op on the built game, headless: from the next frame on the screen has the new
// size, the UI lays out on it and a click lands where the button now is; a size out of bounds
// is refused, says why and changes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// [x, y, width, height] of the object's rectangle on the screen, from the bottom left.
std::vector<float> RectOf(KestrovaProcess& game, const std::string& path) {
    const Json reply = game.Request(R"({"op":"ui","path":")" + path + R"("})");
    const Json rect = reply.value("widgets", Json::array()).at(0).value("rect", Json::array());
    EXPECT_EQ(rect.size(), 4u) << reply.dump();
    return rect.get<std::vector<float>>();
}

Json Resize(KestrovaProcess& game, int width, int height) {
    return game.Request(R"({"op":"resize","width":)" + std::to_string(width) + R"(,"height":)" +
                        std::to_string(height) + "}");
}

TEST(ResizeOp, TheUiLaysOutOnTheNewScreenFromTheNextFrame) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    game.Request(kStepToMenu);
    // The privacy notice's backdrop covers the screen.
    EXPECT_EQ(RectOf(game, "Privacypolicy"), (std::vector<float>{0, 0, 1280, 720}))
        << "the headless screen";
    const std::vector<float> accept = RectOf(game, "btnAccept");

    struct Case {
        int width;
        int height;
    };
    // Larger and smaller, wider and squarer, and back.
    const Case cases[] = {{1920, 1080}, {1024, 768}, {2400, 1080}, {320, 240}, {1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(Resize(game, c.width, c.height),
                  (Json{{"ok", true}, {"width", c.width}, {"height", c.height}}));
        game.Request(R"({"op":"step","frames":1})");
        EXPECT_EQ(
            RectOf(game, "Privacypolicy"),
            (std::vector<float>{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
        // Canvases scale by the geometric mean of the two sides' ratios.
        const float scale = std::sqrt(static_cast<float>(c.width) * static_cast<float>(c.height) /
                                      (1280.0f * 720.0f));
        const std::vector<float> button = RectOf(game, "btnAccept");
        ASSERT_EQ(button.size(), 4u);
        EXPECT_NEAR(button[2], accept[2] * scale, 0.01f);
        EXPECT_NEAR(button[3], accept[3] * scale, 0.01f);
    }

    ASSERT_EQ(Resize(game, 960, 540)["ok"], true);
    game.Request(R"({"op":"step","frames":1})");
    const std::vector<float> moved = RectOf(game, "btnAccept");
    ASSERT_EQ(moved.size(), 4u);
    const Json click = game.Request(R"({"op":"click","path":"btnAccept"})");
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_NEAR(click["at"][0].get<float>(), moved[0] + moved[2] / 2, 0.01f);
    EXPECT_NEAR(click["at"][1].get<float>(), moved[1] + moved[3] / 2, 0.01f);
    game.Request(R"({"op":"step","frames":2})");
    EXPECT_EQ(game.Request(R"({"op":"ui","path":"Privacypolicy"})")["active"], false)
        << "the press at the new size reached the button";
}

TEST(ResizeOp, ASizeOutOfBoundsIsRefusedAndChangesNothing) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    game.Request(kStepToMenu);
    struct Case {
        std::string line;
        std::string error;
    };
    const Case cases[] = {
        {R"({"op":"resize","width":319,"height":720})",
         "resize: width must be an integer from 320 to 7680"},
        {R"({"op":"resize","width":7681,"height":720})",
         "resize: width must be an integer from 320 to 7680"},
        {R"({"op":"resize","width":1280,"height":239})",
         "resize: height must be an integer from 240 to 4320"},
        {R"({"op":"resize","width":1280,"height":4321})",
         "resize: height must be an integer from 240 to 4320"},
        {R"({"op":"resize","width":1280.5,"height":720})",
         "resize: width must be an integer from 320 to 7680"},
        {R"({"op":"resize","width":"1920","height":1080})",
         "resize: width must be an integer from 320 to 7680"},
        {R"({"op":"resize","width":1920})", "resize: missing \"height\""},
        {R"({"op":"resize","height":1080})", "resize: missing \"width\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(game.Request(c.line), (Json{{"ok", false}, {"error", c.error}}));
        game.Request(R"({"op":"step","frames":1})");
        EXPECT_EQ(RectOf(game, "Privacypolicy"), (std::vector<float>{0, 0, 1280, 720}));
    }
    EXPECT_EQ(Resize(game, 7680, 4320)["ok"], true) << "the bounds themselves are sizes";
}

}  // namespace
}  // namespace e2e
