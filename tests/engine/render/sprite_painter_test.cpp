// Pictures painted for the UI: silhouettes on discs and rounded rectangles.

#include "engine/render/sprite_painter.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Ink's bounding box in a picture: pixels close to the ink colour.
glm::ivec4 InkBox(const Picture& p, glm::vec3 ink) {
    glm::ivec4 box{p.size.x, p.size.y, -1, -1};
    for (int y = 0; y < p.size.y; ++y) {
        for (int x = 0; x < p.size.x; ++x) {
            if (glm::distance(glm::vec3(p.At(x, y)), ink) < 0.05f) {
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x),
                       std::max(box.w, y)};
            }
        }
    }
    return box;
}

TEST(SpritePainter, ASilhouetteSitsInsideItsDiscInTheModelsProportions) {
    const glm::vec4 disc{1, 0, 0, 1};
    const glm::vec4 ink{0, 0, 1, 1};
    const struct {
        const char* name;
        glm::vec3 half;  // of a box model: x across, y up, z along
        bool tall;
    } cases[] = {{"long and low", {0.3f, 0.5f, 2.0f}, false},
                 {"tall and short", {0.3f, 2.0f, 0.5f}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData model;
        model.AddBox({0, c.half.y, 0}, c.half, glm::quat(1, 0, 0, 0), glm::vec3(1));
        const Picture p = PaintSilhouetteOnDisc(model, 64, disc, ink);
        ASSERT_EQ(p.size, glm::ivec2(64));
        EXPECT_EQ(p.At(0, 0).a, 0.0f);  // a corner is outside the disc
        EXPECT_EQ(p.At(32, 2), disc);   // the disc's rim
        EXPECT_EQ(p.At(32, 32), ink);
        const glm::ivec4 box = InkBox(p, glm::vec3(ink));
        const int width = box.z - box.x;
        const int height = box.w - box.y;
        EXPECT_EQ(height > width, c.tall);
        EXPECT_NEAR(std::max(width, height), 64 * 0.62f, 3.0f);  // edge pixels are part ink
    }
}

TEST(SpritePainter, RoundedRectanglesHaveRoundCornersAndABorder) {
    const glm::vec4 fill{0, 1, 0, 1};
    const glm::vec4 border{0, 0, 0, 1};
    const Picture p = PaintRoundedRect({100, 40}, 12.0f, fill, border, 3.0f);
    EXPECT_EQ(p.At(0, 0).a, 0.0f);  // cut off by the corner
    EXPECT_EQ(p.At(50, 20), fill);
    EXPECT_EQ(p.At(50, 1), border);  // the top edge's border
    EXPECT_EQ(p.At(0, 20), border);
}

TEST(SpritePainter, AnOutlineInsideAnotherCutsAHole) {
    const glm::vec4 fill{1, 0, 1, 1};
    // A frame: the square 0.1..0.9 less the square 0.3..0.7, whichever way each runs.
    const Outline outer{{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    const Outline inner{{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.7f, 0.3f}};
    const Picture p = PaintShape(40, {outer, inner}, fill);
    ASSERT_EQ(p.size, glm::ivec2(40));
    EXPECT_EQ(p.At(0, 0).a, 0.0f);    // outside
    EXPECT_EQ(p.At(8, 20), fill);     // in the frame
    EXPECT_EQ(p.At(20, 20).a, 0.0f);  // in the hole
    // Its edges fall between pixels (at 4 and 36): sharp, nothing spills over.
    EXPECT_EQ(p.At(3, 20).a, 0.0f);
    EXPECT_EQ(p.At(4, 20), fill);
    EXPECT_EQ(p.At(35, 20), fill);
    EXPECT_EQ(p.At(36, 20).a, 0.0f);
    // An edge through the middle of a pixel covers half of it.
    const Picture half =
        PaintShape(4, {Outline{{0.0f, 0.0f}, {0.625f, 0.0f}, {0.625f, 1.0f}, {0.0f, 1.0f}}}, fill);
    EXPECT_NEAR(half.At(2, 1).a, 0.5f, 0.01f);
    EXPECT_EQ(half.At(1, 1), fill);
    // Stars and circles stay inside their radius, centred.
    const Picture star = PaintShape(64, {StarOutline({0.5f, 0.5f}, 0.45f, 0.2f, 5)}, fill);
    EXPECT_EQ(star.At(32, 32), fill);
    EXPECT_EQ(star.At(32, 8).a, 1.0f);   // the top tip
    EXPECT_EQ(star.At(32, 60).a, 0.0f);  // between the two lower tips
}

}  // namespace
}  // namespace engine::render
