// Glyphs rasterised once into the atlas, from a real font file.

#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine::render {
namespace {

std::vector<unsigned char> ReadFont() {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Highest coverage inside a glyph's rectangle.
int Ink(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
    const glm::ivec2 low = glm::ivec2(g.uvMin * glm::vec2(atlas.size()));
    const glm::ivec2 high = glm::ivec2(g.uvMax * glm::vec2(atlas.size()));
    int most = 0;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) {
            most = std::max<int>(
                most, atlas.pixels()[(static_cast<std::size_t>(y * atlas.size().x + x)) * 4 + 3]);
        }
    }
    return most;
}

TEST(GlyphAtlas, AGlyphIsRasterisedOncePerSize) {
    const auto font = ReadFont();
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is installed by scripts/setup";
    GlyphAtlas atlas(256);
    const std::uint32_t a = atlas.GlyphIndex(font, U'A');
    ASSERT_NE(a, 0u);
    auto first = atlas.Find(font, a, 24.0f);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->empty);
    EXPECT_GT(Ink(atlas, *first), 200);
    atlas.MarkUploaded();

    auto again = atlas.Find(font, a, 24.2f);  // the same half-pixel step
    ASSERT_TRUE(again);
    EXPECT_EQ(again->uvMin, first->uvMin);
    EXPECT_FALSE(atlas.dirty());
    auto bigger = atlas.Find(font, a, 48.0f);
    ASSERT_TRUE(bigger);
    EXPECT_GT(bigger->uvMax.x - bigger->uvMin.x, first->uvMax.x - first->uvMin.x);
    EXPECT_TRUE(atlas.dirty());

    auto space = atlas.Find(font, atlas.GlyphIndex(font, U' '), 24.0f);
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->empty);
}

TEST(GlyphAtlas, AFullAtlasStartsOverAndNoFontIsSaidOnce) {
    const auto font = ReadFont();
    GlyphAtlas atlas(64);
    const int generation = atlas.generation();
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        ASSERT_TRUE(atlas.Find(font, atlas.GlyphIndex(font, c), 20.0f));
    }
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LT(atlas.glyphCount(), 26u);
    EXPECT_FALSE(atlas.Find(font, atlas.GlyphIndex(font, U'W'), 400.0f));  // larger than the atlas

    LogCapture log;
    const std::vector<unsigned char> notAFont(100, 7);
    EXPECT_FALSE(atlas.Find(notAFont, 3, 20.0f));
    EXPECT_FALSE(atlas.Find(notAFont, 4, 20.0f));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine::render
