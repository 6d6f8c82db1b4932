// Glyphs rasterised once into the atlas and packed until it is full.

#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// A solid box of w x h, counting how often it was asked for.
GlyphRasteriser Box(int w, int h, int* calls) {
    // The lambda copies the pointer, not the count, so the caller's variable must outlive it.
    return [=] {
        ++*calls;
        return GlyphBitmap{w, h, std::vector<unsigned char>(static_cast<std::size_t>(w * h), 255)};
    };
}

// Four bytes per pixel, rows from the top of the array, alpha last. The uv must stay below 1, or
// the index runs past its row.
int AlphaAt(const GlyphAtlas& atlas, glm::vec2 uv) {
    const glm::ivec2 p = glm::ivec2(uv * glm::vec2(atlas.size()));
    return atlas.pixels()[static_cast<std::size_t>(p.y * atlas.size().x + p.x) * 4 + 3];
}

TEST(GlyphAtlas, AGlyphIsRasterisedOncePerFontAndSize) {
    GlyphAtlas atlas(64);
    // Fonts are told apart by address, so two variables of equal value are two fonts.
    const int fontA = 0;
    const int fontB = 0;
    int calls = 0;
    auto first = atlas.Find(&fontA, 7, 24.0f, Box(8, 10, &calls));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->empty);
    EXPECT_FLOAT_EQ((first->uvMax.x - first->uvMin.x) * 64, 8.0f);
    EXPECT_EQ(AlphaAt(atlas, (first->uvMin + first->uvMax) / 2.0f), 255);
    // Clears the dirty flag, so that the check after the next lookup can show that a cached glyph
    // doesn't set it again.
    atlas.MarkUploaded();

    EXPECT_EQ(atlas.Find(&fontA, 7, 24.2f, Box(8, 10, &calls))->uvMin, first->uvMin);  // same step
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(atlas.dirty());
    EXPECT_NE(atlas.Find(&fontA, 7, 48.0f, Box(8, 10, &calls))->uvMin, first->uvMin);
    EXPECT_NE(atlas.Find(&fontB, 7, 24.0f, Box(8, 10, &calls))->uvMin, first->uvMin);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(atlas.dirty());
    // An empty glyph still asks the rasteriser once: this is the fourth call, and the one after
    // Forget is the fifth.
    EXPECT_TRUE(atlas.Find(&fontA, 32, 24.0f, Box(0, 0, &calls))->empty);  // a space

    atlas.Forget(&fontA);
    atlas.Find(&fontA, 7, 24.0f, Box(8, 10, &calls));
    EXPECT_EQ(calls, 5);
}

TEST(GlyphAtlas, AFullAtlasStartsOver) {
    GlyphAtlas atlas(32);
    const int font = 0;
    int calls = 0;
    const int generation = atlas.generation();
    // At most three 9-pixel glyphs fit across 32 pixels, so nine in all at best. Twenty must force
    // a restart, and the higher generation tells callers that the uvs they kept are out of date.
    for (std::uint32_t glyph = 0; glyph < 20; ++glyph) {
        ASSERT_TRUE(atlas.Find(&font, glyph, 12.0f, Box(9, 9, &calls)));
    }
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LT(atlas.glyphCount(), 20u);
    // Starting over can't make room for 40 pixels in 32, so the lookup has to give up and return
    // nothing.
    EXPECT_FALSE(atlas.Find(&font, 99, 12.0f, Box(40, 4, &calls)));  // wider than the atlas
}

}  // namespace
}  // namespace engine::render
