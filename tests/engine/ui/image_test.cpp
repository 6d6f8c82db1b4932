#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddImage;
using testing_support::UiWorld;

// Takes the smallest and largest coordinates over the four corners, so the result does not depend
// on the order in which the quad stores them.
Rect Bounds(const DrawQuad& quad) {
    glm::vec2 lo = quad.corners[0], hi = quad.corners[0];
    for (const glm::vec2& c : quad.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

TEST(Image, DrawsItsSpriteTintedAndShaped) {
    UiWorld world;
    // The sprite is 100x50 and uses the part of the "portraits" texture from (0.5, 0) to (1, 0.5),
    // so errors in aspect or texture coordinates show up.
    world.ui.sprites().Register({"Lion", "portraits", {100, 50}, {0.5f, 0}, {1, 0.5f}});
    Canvas& canvas = AddCanvas("Canvas");
    Image& portrait = AddImage("imgPlayer", canvas.transform(), {0, 0}, {200, 200});
    portrait.SetSprite("Lion");
    portrait.SetColor({1, 0.5f, 0.25f, 0.8f});

    struct Case {
        const char* what;
        bool preserveAspect;
        float fill;  // below 0: simple
        Rect quad;
        glm::vec2 uvMax;
    };
    // The image covers 200x200 from (860, 440). Keeping the 2:1 proportions gives 200x100, centred
    // by moving up 50 to y 490. Filling to 30% cuts the width to 60 and the texture range
    // likewise: 0.5 + 0.3 * 0.5 = 0.65.
    const Case cases[] = {
        {"stretched over the rectangle", false, -1, {{860, 440}, {200, 200}}, {1, 0.5f}},
        {"its own proportions, centred", true, -1, {{860, 490}, {200, 100}}, {1, 0.5f}},
        {"a bar filled to 30%", false, 0.3f, {{860, 440}, {60, 200}}, {0.65f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        portrait.SetPreserveAspect(c.preserveAspect);
        portrait.SetType(c.fill < 0 ? ImageType::Simple : ImageType::Filled);
        portrait.SetFillAmount(c.fill < 0 ? 1.0f : c.fill);
        const DrawList& list = world.ui.BuildDrawList();
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& command = list.commands[0];
        EXPECT_EQ(command.kind, DrawKind::Image);
        EXPECT_EQ(world.ui.sprites().TextureName(command.texture), "portraits");
        EXPECT_EQ(command.color, glm::vec4(1, 0.5f, 0.25f, 0.8f));
        ASSERT_EQ(command.quadCount, 1u);
        EXPECT_EQ(Bounds(list.quads[0]), c.quad);
        EXPECT_EQ(list.quads[0].uvMin, glm::vec2(0.5f, 0));
        // Compared with a tolerance because the filled case computes this coordinate.
        EXPECT_NEAR(list.quads[0].uvMax.x, c.uvMax.x, 1e-6f);
    }
    // Relies on the last case having left the type at Filled.
    portrait.SetFillAmount(0);
    EXPECT_TRUE(world.ui.BuildDrawList().commands.empty()) << "an empty bar draws nothing";
}

TEST(Image, ADisabledImageDrawsNothingWhileItsObjectStaysActive) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    Image& lock = AddImage("lockImage", canvas.transform(), {0, 0}, {100, 100});
    Image& inside = AddImage("Shine", lock.transform(), {0, 0}, {50, 50});
    EXPECT_EQ(world.ui.BuildDrawList().quads.size(), 2u);

    lock.SetEnabled(false);
    const DrawList& list = world.ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u) << "the child still draws";
    EXPECT_TRUE(lock.gameObject().activeInHierarchy());
    EXPECT_EQ(world.ui.eventSystem().Raycast({960, 540}), static_cast<Graphic*>(&inside));
    EXPECT_EQ(world.ui.eventSystem().Raycast({1000, 580}), static_cast<Graphic*>(nullptr))
        << "and catches no pointer";

    lock.SetEnabled(true);
    lock.gameObject().SetActive(false);
    EXPECT_TRUE(world.ui.BuildDrawList().commands.empty()) << "an inactive object hides its tree";
    EXPECT_TRUE(lock.enabled());
}

TEST(Image, AnUnknownSpriteDrawsPlainAndWarnsOnce) {
    UiWorld world;
    LogCapture log(16);
    Canvas& canvas = AddCanvas("Canvas");
    AddImage("a", canvas.transform(), {0, 0}, {10, 10}).SetSprite("Missing");
    AddImage("b", canvas.transform(), {20, 0}, {10, 10}).SetSprite("Missing");
    const DrawList& list = world.ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 2u);
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture, 0);
    EXPECT_EQ(log.Take(), (std::vector<LogLine>{{LogLevel::Warning,
                                                 "UI: no sprite named \"Missing\"; drawn plain"}}));
}

}  // namespace
}  // namespace engine::ui
