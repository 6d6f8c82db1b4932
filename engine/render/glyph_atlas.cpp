#include "engine/render/glyph_atlas.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // the UI carries its own copy for measuring
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::render {
namespace {

constexpr int kPadding = 1;  // texels between glyphs, so filtering never bleeds

}  // namespace

struct GlyphAtlas::FontInfo {
    bool valid = false;
    stbtt_fontinfo info{};
};

GlyphAtlas::GlyphAtlas(int side) : m_side(side) {
    StartOver();
    m_generation = 0;
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::StartOver() {
    m_pixels.assign(static_cast<std::size_t>(m_side) * static_cast<std::size_t>(m_side) * 4, 0);
    // White everywhere: only alpha carries the glyphs.
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = 255;
    }
    m_glyphs.clear();
    m_pen = {kPadding, kPadding};
    m_shelfHeight = 0;
    m_dirty = true;
    ++m_generation;
}

GlyphAtlas::FontInfo* GlyphAtlas::Info(const std::vector<unsigned char>& font) {
    auto& slot = m_fonts[font.data()];
    if (!slot) {
        slot = std::make_unique<FontInfo>();
        const int offset = font.empty() ? -1 : stbtt_GetFontOffsetForIndex(font.data(), 0);
        slot->valid = offset >= 0 && stbtt_InitFont(&slot->info, font.data(), offset) != 0;
        if (!slot->valid) {
            Debug::LogError("Text cannot be drawn: the font data is not a TrueType font");
        }
    }
    return slot.get();
}

void GlyphAtlas::Forget(const std::vector<unsigned char>& font) {
    m_fonts.erase(font.data());
    StartOver();  // glyph keys name fonts by address, which a new font may take
}

std::uint32_t GlyphAtlas::GlyphIndex(const std::vector<unsigned char>& font, char32_t codepoint) {
    FontInfo* info = Info(font);
    if (!info->valid) {
        return 0;
    }
    return static_cast<std::uint32_t>(
        stbtt_FindGlyphIndex(&info->info, static_cast<int>(codepoint)));
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::Find(const std::vector<unsigned char>& font,
                                                  std::uint32_t glyph, float pixelsPerEm) {
    FontInfo* info = Info(font);
    if (!info->valid || pixelsPerEm <= 0.0f) {
        return std::nullopt;
    }
    // Half-pixel steps of size share a rasterisation.
    const long halfPixels = std::lround(pixelsPerEm * 2.0f);
    const auto key = std::make_tuple(static_cast<const void*>(font.data()), glyph, halfPixels);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&info->info, static_cast<float>(halfPixels) / 2.0f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info->info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    Glyph result;
    if (w <= 0 || h <= 0) {
        m_glyphs.emplace(key, result);
        return result;
    }
    if (w + 2 * kPadding > m_side || h + 2 * kPadding > m_side) {
        return std::nullopt;
    }
    if (m_pen.x + w + kPadding > m_side) {
        m_pen = {kPadding, m_pen.y + m_shelfHeight + kPadding};
        m_shelfHeight = 0;
    }
    if (m_pen.y + h + kPadding > m_side) {
        StartOver();
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeGlyphBitmap(&info->info, coverage.data(), w, h, w, scale, scale,
                          static_cast<int>(glyph));
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const auto at =
                (static_cast<std::size_t>(m_pen.y + row) * static_cast<std::size_t>(m_side) +
                 static_cast<std::size_t>(m_pen.x + column)) *
                    4 +
                3;
            m_pixels[at] = coverage[static_cast<std::size_t>(row * w + column)];
        }
    }
    const glm::vec2 side(static_cast<float>(m_side));
    result.uvMin = glm::vec2(m_pen) / side;
    result.uvMax = glm::vec2(m_pen + glm::ivec2(w, h)) / side;
    result.empty = false;
    m_pen.x += w + kPadding;
    m_shelfHeight = std::max(m_shelfHeight, h);
    m_dirty = true;
    m_glyphs.emplace(key, result);
    return result;
}

}  // namespace engine::render
