/*
 * Measures and rasterizes the glyphs of a font held in memory, turning font units into pixels for
 * a given em size. Load reads the whole file, parses it and hands both the bytes and the parsed
 * Impl to the Font; the stb_truetype info points into those bytes, so they must stay unmoved and
 * unchanged while the Impl lives. Text goes through DecodeUtf8, then GlyphFor, and from there on
 * the metrics work with glyph indices. A Font without an Impl is the fallback, which answers from
 * fixed fractions of the em size.
 */
#include "engine/ui/font.h"

#include <fstream>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/storage/utf8.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kFallbackAdvance = 0.5f;  // em

}  // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Font units per em, the divisor that turns font units into pixels. With 2048 units and a size
    // of 16, an advance of 1024 becomes 1024 * 16 / 2048 = 8 pixels.
    float unitsPerEm = 1.0f;
    // Stays 0, the TrueType index for a missing glyph, when the font has neither U+FFFD nor '?'.
    std::uint32_t replacement = 0;
    // Glyph lookups are a table search in the font; labels ask for the same few often.
    mutable std::unordered_map<char32_t, std::uint32_t> glyphs;

    float Scale(float size) const { return size / unitsPerEm; }
    // A miss is remembered too, as 0, so a character the font lacks is searched for once. Const
    // measuring calls write to this map, so one font must not be used from two threads at the same
    // time.
    std::uint32_t Find(char32_t c) const {
        auto found = glyphs.find(c);
        if (found != glyphs.end()) {
            return found->second;
        }
        auto glyph = static_cast<std::uint32_t>(stbtt_FindGlyphIndex(&info, static_cast<int>(c)));
        glyphs.emplace(c, glyph);
        return glyph;
    }
};

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = storage::utf8::SequenceLength(text);
        // Length 0 marks a malformed start. One byte is dropped and decoding resumes at the next,
        // so the loop moves forward on bad input as well.
        if (length == 0) {
            out.push_back(kReplacement);
            text.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 that gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(c);
        text.remove_prefix(length);
    }
    return out;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    // Opened at the end so that tellg gives the size; the read below has to seek back first.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::unique_ptr<Font> font(new Font());
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    font->m_data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    // An empty file gets through here and is refused by the length check further down.
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(font->m_data.data()), size)) {
        error = "cannot read the font file " + path;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const unsigned char* bytes = font->m_data.data();
    // Under 12 bytes there is no room for the file header, so stb_truetype is not asked. Index 0
    // picks the first font of a collection.
    const int offset = font->m_data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, bytes, offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // The scale for a one pixel em is 1 / unitsPerEm, so its inverse gives the units back.
    impl->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    impl->replacement = impl->Find(kReplacement);
    if (impl->replacement == 0) {
        impl->replacement = impl->Find(U'?');
    }
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    font->m_name = path.substr(path.find_last_of('/') + 1);
    font->m_impl = std::move(impl);
    return font;
}

std::unique_ptr<Font> Font::Fallback() {
    std::unique_ptr<Font> font(new Font());
    font->m_name = "fallback";
    return font;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) const {
    return !m_impl || m_impl->Find(codepoint) != 0;
}

std::uint32_t Font::GlyphFor(char32_t codepoint) const {
    if (!m_impl) {
        // The fallback uses the code point itself as the glyph index; GlyphBox relies on this to
        // recognise a space.
        return static_cast<std::uint32_t>(codepoint);
    }
    const std::uint32_t glyph = m_impl->Find(codepoint);
    return glyph != 0 ? glyph : m_impl->replacement;
}

float Font::Ascent(float size) const {
    return m_impl ? m_impl->ascent * m_impl->Scale(size) : 0.8f * size;
}

float Font::Descent(float size) const {
    return m_impl ? m_impl->descent * m_impl->Scale(size) : -0.2f * size;
}

float Font::LineHeight(float size) const {
    if (!m_impl) {
        return 1.2f * size;
    }
    // The descent is negative, so subtracting it adds. Ascent 800, descent -200 and gap 200 at
    // 1000 units per em give 1200 units, or 24 pixels at size 20.
    return (m_impl->ascent - m_impl->descent + m_impl->lineGap) * m_impl->Scale(size);
}

float Font::Advance(std::uint32_t glyph, float size) const {
    if (!m_impl) {
        return kFallbackAdvance * size;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, static_cast<int>(glyph), &advance, &bearing);
    return advance * m_impl->Scale(size);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
    // Index 0 stands for no neighbour, as at the start of a line, or for a missing glyph.
    if (!m_impl || left == 0 || right == 0) {
        return 0.0f;
    }
    return stbtt_GetGlyphKernAdvance(&m_impl->info, static_cast<int>(left),
                                     static_cast<int>(right)) *
           m_impl->Scale(size);
}

void Font::GlyphBox(std::uint32_t glyph, float size, glm::vec2& min, glm::vec2& max) const {
    if (!m_impl) {
        if (glyph == U' ') {
            min = max = glm::vec2(0.0f);
            return;
        }
        // At size 20 the box runs from x 1 to 9 within an advance of 10, which leaves a gap
        // between neighbouring boxes.
        min = glm::vec2(0.05f * size, 0.0f);
        max = glm::vec2((kFallbackAdvance - 0.05f) * size, 0.7f * size);
        return;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_GetGlyphBox(&m_impl->info, static_cast<int>(glyph), &x0, &y0, &x1, &y1)) {
        min = max = glm::vec2(0.0f);  // no ink (a space)
        return;
    }
    const float scale = m_impl->Scale(size);
    min = glm::vec2(x0, y0) * scale;
    max = glm::vec2(x1, y1) * scale;
}

Font::Bitmap Font::Rasterize(std::uint32_t glyph, float size) const {
    Bitmap bitmap;
    if (!m_impl) {
        return bitmap;
    }
    const float scale = m_impl->Scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // This box is rounded outwards to whole pixels, so it can be slightly larger than the one
    // GlyphBox returns.
    stbtt_GetGlyphBitmapBox(&m_impl->info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1,
                            &y1);
    if (x1 <= x0 || y1 <= y0) {
        return bitmap;
    }
    // The vertical edges swap as the sign flips: y0 = -12 and y1 = 3 become min.y = -3 and max.y =
    // 12.
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    // stb_truetype counts y downwards from the baseline.
    bitmap.min = glm::vec2(x0, -y1);
    bitmap.max = glm::vec2(x1, -y0);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    // The width is passed again as the row stride, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&m_impl->info, bitmap.pixels.data(), bitmap.width, bitmap.height,
                          bitmap.width, scale, scale, static_cast<int>(glyph));
    return bitmap;
}

float Font::MeasureWidth(std::string_view text, float size) const {
    float width = 0.0f;
    // Starting from 0 gives the first glyph no kerning.
    std::uint32_t previous = 0;
    for (char32_t c : DecodeUtf8(text)) {
        const std::uint32_t glyph = GlyphFor(c);
        width += Kerning(previous, glyph, size) + Advance(glyph, size);
        previous = glyph;
    }
    return width;
}

}  // namespace engine::ui
