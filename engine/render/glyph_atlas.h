#pragma once
// Text glyphs rasterised on first use into one texture: white, with the
// glyph's coverage in alpha, so a UI quad's colour tints it. Glyphs are
// packed in shelves; when the atlas is full it starts over empty (and its
// generation changes), so a screen of new text never fails to draw.
//
// Fonts are TrueType files in memory, named by the address of their bytes:
// the bytes must outlive the atlas or be Forgotten first.

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine::render {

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
    // The glyph of `font` at `pixelsPerEm`; nullopt when the bytes are no font
    // (said once in the log) or the glyph is larger than the whole atlas.
    std::optional<Glyph> Find(const std::vector<unsigned char>& font, std::uint32_t glyph,
                              float pixelsPerEm);
    // The font's glyph for a character, 0 (the missing glyph) when it has none.
    std::uint32_t GlyphIndex(const std::vector<unsigned char>& font, char32_t codepoint);
    void Forget(const std::vector<unsigned char>& font);

    glm::ivec2 size() const { return {m_side, m_side}; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }  // RGBA, rows from the top
    bool dirty() const { return m_dirty; }  // changed since the last MarkUploaded
    void MarkUploaded() { m_dirty = false; }
    int generation() const { return m_generation; }  // changes when the atlas starts over
    std::size_t glyphCount() const { return m_glyphs.size(); }

private:
    struct FontInfo;
    FontInfo* Info(const std::vector<unsigned char>& font);
    void StartOver();

    int m_side;
    std::vector<std::uint8_t> m_pixels;
    std::unordered_map<const void*, std::unique_ptr<FontInfo>> m_fonts;
    std::map<std::tuple<const void*, std::uint32_t, long>, Glyph>
        m_glyphs;            // font, glyph, half pixels
    glm::ivec2 m_pen{1, 1};  // next free place on the current shelf
    int m_shelfHeight = 0;
    bool m_dirty = true;
    int m_generation = 0;
};

}  // namespace engine::render
