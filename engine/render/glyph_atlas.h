#pragma once
// Text glyphs rasterised on first use into one texture: white, with the
// glyph's coverage in alpha, so a UI quad's colour tints it. Glyphs are
// packed in shelves; when the atlas is full it starts over empty (and its
// generation changes), so a screen of new text never fails to draw.
//
// The font rasterises (the UI keeps the font code); the atlas names a font by
// an address of the caller's choosing, which must stay its own until the font
// is Forgotten.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace engine::render {

// A glyph's coverage, rows from the top, 0..255.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};
using GlyphRasteriser = std::function<GlyphBitmap()>;

class GlyphAtlas {
public:
    explicit GlyphAtlas(int side = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        glm::vec2 uvMin{0.0f};  // v = 0 at the top row
        glm::vec2 uvMax{0.0f};
        bool empty = true;  // no ink (a space): nothing to draw
    };
    // The glyph of `font` at `pixelsPerEm`, rasterised on first use; nullopt
    // when the glyph is larger than the whole atlas.
    std::optional<Glyph> Find(const void* font, std::uint32_t glyph, float pixelsPerEm,
                              const GlyphRasteriser& rasterise);
    void Forget(const void* font);

    glm::ivec2 size() const { return {m_side, m_side}; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }  // RGBA, rows from the top
    bool dirty() const { return m_dirty; }  // changed since the last MarkUploaded
    void MarkUploaded() { m_dirty = false; }
    int generation() const { return m_generation; }  // changes when the atlas starts over
    std::size_t glyphCount() const { return m_glyphs.size(); }

private:
    void StartOver();

    int m_side;
    std::vector<std::uint8_t> m_pixels;
    std::map<std::tuple<const void*, std::uint32_t, long>, Glyph>
        m_glyphs;            // font, glyph, half pixels
    glm::ivec2 m_pen{1, 1};  // next free place on the current shelf
    int m_shelfHeight = 0;
    bool m_dirty = true;
    int m_generation = 0;
};

}  // namespace engine::render
