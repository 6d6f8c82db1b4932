// The UI's draw list as the renderer draws it: sprites' textures, glyphs from the atlas.

#include "engine/render/ui_drawing.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_module.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_registry.h"

namespace engine::render {
namespace {

// The corners run from min through (min.x, max.y) to max and then (max.x, min.y), so corners[2] is
// max; the check on the glyph's third corner below relies on that order.
ui::DrawQuad Quad(glm::vec2 min, glm::vec2 max, std::uint32_t glyph = 0) {
    ui::DrawQuad q;
    q.corners = {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
    q.glyph = glyph;
    return q;
}

TEST(UiDrawing, ImagesSampleTheirSpritesTextureAndGlyphsTheAtlas) {
    Engine engine;
    RenderModule render(CreateNullDevice());
    Picture picture;
    picture.size = {2, 2};
    // Four channels for each of the 2 x 2 pixels make 16 values.
    picture.rgba.assign(16, 255);
    const int texture = render.AddTexture("ui/button", picture);
    ui::SpriteRegistry sprites;
    // The registry and the renderer number pictures separately. The command carries the registry's
    // id and the drawn quad must carry the renderer's, so the shared name is what joins them.
    const int uiTexture = sprites.TextureId("ui/button");
    std::string error;
    auto font = ui::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    ASSERT_TRUE(font) << error;

    ui::DrawList list;
    list.quads = {Quad({0, 0}, {100, 40}), Quad({10, 10}, {20, 30}, font->GlyphFor(U'K')),
                  Quad({20, 10}, {25, 30}, font->GlyphFor(U' '))};
    ui::DrawCommand image;
    image.texture = uiTexture;
    image.color = {1, 0, 0, 0.5f};
    image.clipped = true;
    image.clip = {0, 0, 50, 50};
    image.quadCount = 1;
    ui::DrawCommand text;
    text.kind = ui::DrawKind::Glyphs;
    text.font = font.get();
    text.fontSize = 20.0f;
    // Commands take ranges of one shared quad list: the image has quad 0, the text quads 1 and 2,
    // which are the K and the space.
    text.firstQuad = 1;
    text.quadCount = 2;
    list.commands = {image, text};

    std::vector<UiQuad> quads;
    AppendUiDrawList(list, sprites, render, quads);
    ASSERT_EQ(quads.size(), 2u);  // the space has no ink
    EXPECT_EQ(quads[0].texture, texture);
    EXPECT_EQ(quads[0].colour, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(quads[0].clipped);
    EXPECT_EQ(quads[0].uvMin, glm::vec2(0, 1));  // the picture's bottom row at the bottom
    EXPECT_EQ(quads[1].texture, render.glyphTexture());
    EXPECT_EQ(quads[1].corners[2], glm::vec2(20, 30));
    // As for the image, v falls while y rises, so the letter stands upright.
    EXPECT_LT(quads[1].uvMax.y, quads[1].uvMin.y);
    EXPECT_EQ(render.glyphs().glyphCount(), 2u);
}

}  // namespace
}  // namespace engine::render
