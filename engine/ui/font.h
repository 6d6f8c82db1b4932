#pragma once
// A TrueType font read with stb_truetype. Measurement is the same headless and
// in a window, because both read the same font file. Sizes are in pixels per
// em; lengths come back in pixels, y up from the baseline.
//
// A character the font lacks is drawn as the font's replacement glyph (U+FFFD),
// or '?' where it has none. Without a font file (Fallback) every glyph is a box
// half an em wide, so text still lays out.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Font {
public:
    // None, with `error` set, when the file cannot be read or is no font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    static std::unique_ptr<Font> Fallback();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return m_name; }
    bool HasGlyph(char32_t codepoint) const;
    std::uint32_t GlyphFor(char32_t codepoint) const;  // the replacement glyph when missing

    float Ascent(float size) const;
    float Descent(float size) const;  // below the baseline: negative
    float LineHeight(float size) const;
    float Advance(std::uint32_t glyph, float size) const;
    float Kerning(std::uint32_t left, std::uint32_t right, float size) const;
    // The glyph's ink box relative to its origin on the baseline.
    void GlyphBox(std::uint32_t glyph, float size, glm::vec2& min, glm::vec2& max) const;

    // Width of one line of UTF-8 text (line breaks are not special here).
    float MeasureWidth(std::string_view text, float size) const;

    // A glyph's coverage for a glyph atlas: rows top to bottom, 0..255; `min`
    // and `max` place the bitmap's edges relative to the glyph's origin on the
    // baseline (y up), as GlyphBox does for the exact ink. Empty for a glyph
    // without ink and for the fallback.
    struct Bitmap {
        int width = 0, height = 0;
        glm::vec2 min{0.0f}, max{0.0f};
        std::vector<unsigned char> pixels;
    };
    Bitmap Rasterize(std::uint32_t glyph, float size) const;

private:
    struct Impl;
    Font() = default;
    std::string m_name;
    std::vector<unsigned char> m_data;
    std::unique_ptr<Impl> m_impl;  // none for the fallback
};

// Splits UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::ui
