#pragma once
// What the UI draws in one frame: commands in back-to-front order, each a run
// of quads in screen pixels (origin bottom left, y up). An image command's
// quads sample its texture between uvMin and uvMax; a glyph command's quads
// each name a glyph of its font at its font size (the renderer keeps a glyph
// atlas filled with Font::Rasterize). Colours are multiplied with the texture,
// alpha included. A clipped command shows only inside its clip rectangle (a
// scroll view's viewport).
//
// Consecutive graphics drawn alike (one kind, texture, font and size, colour
// and clip) share one command. The list is kept by UiModule and rebuilt in a
// frame in which something on a canvas changed; it stays valid until the next
// build; fonts outlive it.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {

class Font;

struct DrawQuad {
    std::array<glm::vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    std::uint32_t glyph = 0;  // glyph commands only
};

enum class DrawKind { Image, Glyphs };

struct DrawCommand {
    DrawKind kind = DrawKind::Image;
    int texture = 0;  // image commands: 0 is plain white, else SpriteRegistry::TextureName
    const Font* font = nullptr;
    float fontSize = 0.0f;
    glm::vec4 color{1.0f};
    bool clipped = false;
    glm::vec4 clip{0.0f};  // xMin, yMin, xMax, yMax in screen pixels
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<DrawQuad> quads;
    void Clear() {
        commands.clear();
        quads.clear();
    }
};

}  // namespace engine::ui
