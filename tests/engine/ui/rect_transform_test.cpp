#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/ui/ui_module.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddRect;
using testing_support::UiWorld;

// Allows for rounding in rotated and scaled results; the text tells apart the many comparisons
// made within one case.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RectTransform, AnchorsPivotsAndCornersOnTheReferenceScreen) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        float degrees;
        // Relative to the pivot and before rotation, so a pivot at the bottom left gives a minimum
        // of (0, 0).
        glm::vec2 localMin, localMax;
        std::array<glm::vec2, 4> screen;  // bottom-left, top-left, top-right, bottom-right
    };
    // Size is the distance between the anchors plus sizeDelta: the stretched case gets 1920 - 40 =
    // 1880 by 1080 - 20 = 1060, hence 940 and 530 either side of the pivot. The top-right case
    // puts its pivot at (1910, 1070) and reaches 300 left and 50 down. In the quarter turn the
    // local corner (-100, -50) rotates to (50, -100), which lands at (1010, 440).
    const Case cases[] = {
        {"centred 200x100",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         0,
         {-100, -50},
         {100, 50},
         {{{860, 490}, {860, 590}, {1060, 590}, {1060, 490}}}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {200, 100},
         {10, 20},
         0,
         {0, 0},
         {200, 100},
         {{{10, 20}, {10, 120}, {210, 120}, {210, 20}}}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {300, 50},
         {-10, -10},
         0,
         {-300, -50},
         {0, 0},
         {{{1610, 1020}, {1610, 1070}, {1910, 1070}, {1910, 1020}}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -20},
         {0, 0},
         0,
         {-940, -530},
         {940, 530},
         {{{20, 10}, {20, 1070}, {1900, 1070}, {1900, 10}}}},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 80},
         {0, 0},
         0,
         {-960, -80},
         {960, 0},
         {{{0, 1000}, {0, 1080}, {1920, 1080}, {1920, 1000}}}},
        {"quarter turn",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         90,
         {-100, -50},
         {100, 50},
         {{{1010, 440}, {910, 440}, {910, 640}, {1010, 640}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld world;
        Canvas& canvas = AddCanvas("Canvas");
        // The position and size given here are placeholders; the calls below replace them with the
        // values of the case.
        RectTransform& rect = AddRect("Panel", canvas.transform(), {0, 0}, {100, 100});
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.position);
        rect.transform().SetLocalRotation(
            glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1)));

        std::array<glm::vec3, 4> local{}, corners{};
        rect.GetLocalCorners(local);
        // Index 0 is the bottom-left corner, 1 the top-left and 2 the top-right, the same order as
        // in the table. Corners keep their index when rotated, so index 0 of the quarter turn
        // appears at the lower right.
        ExpectNear(glm::vec2(local[0]), c.localMin, "local bottom-left");
        ExpectNear(glm::vec2(local[2]), c.localMax, "local top-right");
        ExpectNear(glm::vec2(local[1]), {c.localMin.x, c.localMax.y}, "local top-left");
        rect.GetWorldCorners(corners);
        const auto screen = rect.GetScreenCorners();
        // At the reference size the canvas scale is 1, so world and screen corners share one set
        // of expected values.
        for (std::size_t i = 0; i < 4; ++i) {
            ExpectNear(glm::vec2(corners[i]), c.screen[i], "world corner");
            ExpectNear(screen[i], c.screen[i], "screen corner");
        }
        // The Transform is then compared with a pivot derived from the corners: their centre plus
        // the rotated offset from centre to pivot. For the top-right case that is (1760, 1045) +
        // (150, 25) = (1910, 1070).
        ExpectNear(rect.anchoredPosition(), c.position, "anchored position");
        // The Transform follows: the pivot stands where the UI puts it.
        ExpectNear(glm::vec2(rect.transform().position()),
                   (c.screen[0] + c.screen[2]) * 0.5f +
                       glm::vec2(glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1)) *
                                 glm::vec3((c.pivot - 0.5f) * (c.localMax - c.localMin), 0)),
                   "Transform position");
    }
}

TEST(RectTransform, ScreenRectanglesFollowTheWindowSize) {
    struct Case {
        glm::vec2 screen;
        float match;
        glm::vec2 cornerMin, cornerSize;  // bottom-left anchored 200x100 at (10, 20)
        glm::vec2 farCorner;              // top-right anchored, inset 10: its top-right
    };
    // The width ratio is 2400 / 1920 = 1.25 and the height ratio is 1. An even blend is their
    // geometric mean, about 1.118, and not the average 1.125.
    const float wide = std::sqrt(1.25f);  // 2400x1080 against 1920x1080, width and height blended
    // Offsets and sizes are all multiplied by the canvas scale. 1280x720 gives 2/3 for both axes,
    // so the match value makes no difference there. For 2400x1080, match 0 follows the width with
    // 1.25, turning (10, 20) into (12.5, 25), and match 1 follows the height with 1.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, {10, 20}, {200, 100}, {1910, 1070}},
        {{1280, 720},
         0.5f,
         {10 * 2 / 3.0f, 20 * 2 / 3.0f},
         {400 / 3.0f, 200 / 3.0f},
         {1280 - 20 / 3.0f, 720 - 20 / 3.0f}},
        {{2400, 1080},
         0.5f,
         {10 * wide, 20 * wide},
         {200 * wide, 100 * wide},
         {2400 - 10 * wide, 1080 - 10 * wide}},
        {{2400, 1080}, 0.0f, {12.5f, 25}, {250, 125}, {2400 - 12.5f, 1080 - 12.5f}},
        {{2400, 1080}, 1.0f, {10, 20}, {200, 100}, {2390, 1070}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiWorld world(c.screen);
        Canvas& canvas = AddCanvas("Canvas");
        canvas.SetMatchWidthOrHeight(c.match);
        RectTransform& low = AddRect("Low", canvas.transform(), {0, 0}, {200, 100});
        low.SetAnchors({0, 0}, {0, 0});
        low.SetPivot({0, 0});
        low.SetAnchoredPosition({10, 20});
        RectTransform& high = AddRect("High", canvas.transform(), {0, 0}, {300, 50});
        high.SetAnchors({1, 1}, {1, 1});
        high.SetPivot({1, 1});
        // The inset is negative because it runs from the top-right anchor back into the screen.
        high.SetAnchoredPosition({-10, -10});

        const Rect r = low.screenRect();
        ExpectNear(r.min, c.cornerMin, "bottom-left anchored: corner");
        ExpectNear(r.size, c.cornerSize, "bottom-left anchored: size");
        ExpectNear(high.screenRect().max(), c.farCorner, "top-right anchored");
        // The canvas rectangle is in unscaled units. With match 0 at 2400x1080 it must be
        // 1920x864, which times 1.25 gives the screen again.
        ExpectNear(RequireRect(canvas.gameObject()).rect().size * canvas.scaleFactor(), c.screen,
                   "the canvas covers the screen");
    }
}

// The player's UI scale grows every overlay that follows it, still covering the screen, and
// leaves one that keeps out of it as it was; the next layout takes a change.
TEST(RectTransform, ThePlayersUiScaleGrowsTheCanvasesThatFollowIt) {
    UiWorld world({1280, 720});
    Canvas& hud = AddCanvas("Hud");
    Canvas& settings = AddCanvas("Settings");
    settings.SetFollowsUserScale(false);
    RectTransform& box = AddRect("Box", hud.transform(), {0, 0}, {300, 150});
    for (const float scale : {1.5f, 0.75f}) {
        SCOPED_TRACE(scale);
        UiModule::Current()->SetUserScale(scale);
        EXPECT_FLOAT_EQ(hud.scaleFactor(), 2 / 3.0f * scale);
        EXPECT_FLOAT_EQ(settings.scaleFactor(), 2 / 3.0f);
        ExpectNear(box.screenRect().size, glm::vec2(200, 100) * scale, "the box");
        ExpectNear(RequireRect(hud.gameObject()).rect().size * hud.scaleFactor(),
                   glm::vec2(1280, 720), "the canvas covers the screen");
    }
    UiModule::Current()->SetUserScale(100.0f);
    EXPECT_FLOAT_EQ(UiModule::Current()->userScale(), 4.0f) << "kept within 0.25..4";
}

TEST(RectTransform, WorldPlacementThroughTheTransformBecomesTheAnchoredPosition) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& left = AddRect("Left", canvas.transform(), {-400, 0}, {400, 400});
    RectTransform& right = AddRect("Right", canvas.transform(), {400, 0}, {400, 400});
    // Moves the pivot away from the centre, so a child placed relative to the parent's pivot
    // instead of its anchors would end up in the wrong spot.
    right.SetPivot({0, 0});
    RectTransform& item = AddRect("Item", left.transform(), {50, 60}, {100, 40});
    // Left has its centre at (560, 540), so the item's offset of (50, 60) puts it at (610, 600).
    EXPECT_EQ(item.screenRect().center(), glm::vec2(960 - 400 + 50, 540 + 60));

    // Moved as the game places buttons: at a world position, then kept there under a new parent.
    item.transform().SetPosition({1000, 700, 0});
    EXPECT_EQ(item.screenRect().center(), glm::vec2(1000, 700));
    // With true the world position is kept, so the anchored position has to be recomputed for the
    // new parent.
    item.transform().SetParent(&right.transform(), true);
    EXPECT_EQ(item.screenRect().center(), glm::vec2(1000, 700));
    // The new parent's anchors for it sit at that parent's centre, (1560, 740) on the screen.
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(1000 - 1560, 700 - 740));

    // Its rectangle keeps following the new parent.
    right.SetAnchoredPosition({500, 0});
    EXPECT_EQ(item.screenRect().center(), glm::vec2(1100, 700));
}

}  // namespace
}  // namespace engine::ui
