/*
 * Packs glyph coverage into one square RGBA texture and remembers where each glyph went. Find
 * answers from its cache or rasterises, copies the coverage in at the pen and records the UVs;
 * shelves fill left to right, then stack by row. When the rows run out, StartOver clears pixels,
 * cache and pen together and raises the generation, so UVs handed out earlier no longer hold.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::render {
namespace {

constexpr int kPadding = 1;  // texels between glyphs, so filtering never bleeds

}  // namespace

GlyphAtlas::GlyphAtlas(int side) : m_side(side) {
    StartOver();
    // StartOver raises the count, so it is set back for a new atlas to begin at 0.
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

void GlyphAtlas::Forget(const void* font) {
    // Only the lookup entries go; their texels stay taken until the atlas starts over.
    std::erase_if(m_glyphs, [&](const auto& entry) { return std::get<0>(entry.first) == font; });
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::Find(const void* font, std::uint32_t glyph,
                                                  float pixelsPerEm,
                                                  const GlyphRasteriser& rasterise) {
    if (pixelsPerEm <= 0.0f) {
        return std::nullopt;
    }
    // Half-pixel steps of size share a rasterisation.
    const long halfPixels = std::lround(pixelsPerEm * 2.0f);
    // 12.2 pixels gives 24 and 12.3 gives 25; the first size to ask for a key decides its bitmap.
    const auto key = std::make_tuple(font, glyph, halfPixels);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    const GlyphBitmap bitmap = rasterise ? rasterise() : GlyphBitmap{};
    const int w = bitmap.width;
    const int h = bitmap.height;
    Glyph result;
    if (w <= 0 || h <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        // The empty result is cached too, so a space is rasterised only once.
        m_glyphs.emplace(key, result);
        return result;
    }
    // Tested before StartOver can run: an oversized glyph must not wipe the atlas, and one that
    // passes is sure to fit at the pen of an empty one.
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
    const std::vector<unsigned char>& coverage = bitmap.pixels;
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
