#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {
namespace {

// A half-open range into Shaped; a line feed or space at which the line was broken is left out of
// it.
struct Line {
    std::size_t begin = 0, end = 0;  // code points
    float width = 0.0f;
};

// chars and glyphs run in step. prefix has one entry more, so the width of a range is prefix[end]
// - prefix[begin], without adding up advances again.
struct Shaped {
    std::vector<char32_t> chars;
    std::vector<std::uint32_t> glyphs;
    std::vector<float> prefix;  // prefix[i]: pen position before char i
};

Shaped Shape(const Font& font, const std::string& text, float size) {
    Shaped s;
    s.chars = DecodeUtf8(text);
    s.glyphs.reserve(s.chars.size());
    s.prefix.reserve(s.chars.size() + 1);
    s.prefix.push_back(0.0f);
    std::uint32_t previous = 0;
    for (char32_t c : s.chars) {
        // A line feed takes glyph 0 and no width, as does a character for which the font gives 0.
        // It still gets an entry in both tables, which keeps the indices matched.
        const std::uint32_t glyph = c == U'\n' ? 0 : font.GlyphFor(c);
        const float step =
            glyph == 0 ? 0.0f : font.Kerning(previous, glyph, size) + font.Advance(glyph, size);
        s.glyphs.push_back(glyph);
        s.prefix.push_back(s.prefix.back() + step);
        previous = glyph;
    }
    return s;
}

float Width(const Shaped& s, std::size_t begin, std::size_t end) {
    // Trailing spaces are not counted, so they do not push centred or right-aligned lines aside.
    while (end > begin && s.chars[end - 1] == U' ') {
        --end;
    }
    return s.prefix[end] - s.prefix[begin];
}

// Breaks at line feeds, and at spaces (or between characters) past maxWidth
// when it is above zero.
std::vector<Line> BreakLines(const Shaped& s, float maxWidth) {
    std::vector<Line> lines;
    const std::size_t n = s.chars.size();
    std::size_t start = 0;
    // n stands for no space seen yet on this line.
    std::size_t lastSpace = n;
    auto finish = [&](std::size_t end) { lines.push_back({start, end, Width(s, start, end)}); };
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = s.chars[i];
        if (c == U'\n') {
            finish(i);
            start = i + 1;
            lastSpace = n;
            continue;
        }
        // A space is not tested against the width, so spaces may hang past the edge without
        // starting a new line.
        if (c == U' ') {
            lastSpace = i;
            continue;
        }
        if (maxWidth <= 0.0f) {
            continue;
        }
        // With characters 10 wide and a limit of 50, "aaa bbb" first overflows at the second b
        // (60): the line ends at the space and the next starts after it. The loop repeats in case
        // the rest is still too wide, and then breaks before the current character. The test i >
        // start leaves at least one character on a line, so the loop ends even when a single
        // character is wider than the limit.
        while (i > start && s.prefix[i + 1] - s.prefix[start] > maxWidth) {
            if (lastSpace < n && lastSpace >= start) {
                finish(lastSpace);
                start = lastSpace + 1;
                lastSpace = n;
            } else {
                finish(i);
                start = i;
            }
        }
    }
    // The rest becomes a line even when it is empty: an empty text has one line, and a text ending
    // in a line feed has an empty last one.
    finish(n);
    return lines;
}

float Clean(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text != m_text) {
        m_text = std::move(text);
        SetDirty();
    }
}

void Text::SetFontSize(int size) {
    m_fontSize = std::max(1, size);
    SetDirty();
}

void Text::SetMinFontSize(int size) {
    m_minFontSize = std::max(0, size);
    SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    SetDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_horizontal = mode;
    SetDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_vertical = mode;
    SetDirty();
}

void Text::SetLineSpacing(float spacing) {
    // NaN or infinity becomes 0, and LayOut does not truncate when the line height is 0.
    m_lineSpacing = Clean(spacing);
    SetDirty();
}

const Font* Text::font() const {
    UiModule* module = UiModule::Current();
    return module ? &module->font() : nullptr;
}

namespace {

struct Block {
    Shaped shaped;
    std::vector<Line> lines;
    float lineHeight = 0.0f;
};

Block LayOut(const Font& font, const std::string& text, float size, float lineSpacing,
             const Rect& rect, bool wrap, bool truncate) {
    Block block;
    block.shaped = Shape(font, text, size);
    block.lines = BreakLines(block.shaped, wrap ? std::max(rect.size.x, 1e-3f) : 0.0f);
    block.lineHeight = font.LineHeight(size) * lineSpacing;
    if (truncate && block.lineHeight > 0.0f) {
        // The first line stays even when it does not fit: a label a little too low for
        // its font spills over its box instead of going blank.
        const auto fits = static_cast<std::size_t>(
            std::max(1.0f, std::floor(rect.size.y / block.lineHeight + 1e-4f)));
        if (block.lines.size() > fits) {
            block.lines.resize(fits);
        }
    }
    return block;
}

// Half a pixel of slack, as a box measured to its edge may be rounded either way.
constexpr float kFitSlack = 0.5f;

bool Fits(const Font& font, const std::string& text, float size, float lineSpacing,
          const Rect& rect, bool wrap) {
    const Shaped shaped = Shape(font, text, size);
    if (wrap) {
        // Every word within the width, so wrapping never breaks one.
        std::size_t start = 0;
        for (std::size_t i = 0; i <= shaped.chars.size(); ++i) {
            if (i == shaped.chars.size() || shaped.chars[i] == U' ' || shaped.chars[i] == U'\n') {
                if (Width(shaped, start, i) > rect.size.x + kFitSlack) {
                    return false;
                }
                start = i + 1;
            }
        }
    }
    const std::vector<Line> lines = BreakLines(shaped, wrap ? std::max(rect.size.x, 1e-3f) : 0.0f);
    if (!wrap) {
        for (const Line& line : lines) {
            if (line.width > rect.size.x + kFitSlack) {
                return false;
            }
        }
    }
    return static_cast<float>(lines.size()) * font.LineHeight(size) * lineSpacing <=
           rect.size.y + kFitSlack;
}

}  // namespace

int Text::fittedFontSize() const {
    return FittedSize(rectTransform().rect());
}

int Text::FittedSize(const Rect& rect) const {
    const Font* f = font();
    if (!f || m_minFontSize <= 0 || m_minFontSize >= m_fontSize || m_text.empty()) {
        return m_fontSize;
    }
    const bool wrap = m_horizontal == HorizontalWrapMode::Wrap;
    for (int size = m_fontSize; size > m_minFontSize; --size) {
        if (Fits(*f, m_text, static_cast<float>(size), m_lineSpacing, rect, wrap)) {
            return size;
        }
    }
    return m_minFontSize;
}

std::vector<std::string> Text::VisibleLines() const {
    std::vector<std::string> out;
    const Font* f = font();
    if (!f) {
        return out;
    }
    const Block block = LayOut(*f, m_text, static_cast<float>(fittedFontSize()), m_lineSpacing,
                               rectTransform().rect(), m_horizontal == HorizontalWrapMode::Wrap,
                               m_vertical == VerticalWrapMode::Truncate);
    for (const Line& line : block.lines) {
        std::u32string chars(block.shaped.chars.begin() + static_cast<std::ptrdiff_t>(line.begin),
                             block.shaped.chars.begin() + static_cast<std::ptrdiff_t>(line.end));
        std::string utf8;
        for (char32_t c : chars) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else if (c < 0x800) {
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                utf8 += static_cast<char>(0xE0 | (c >> 12));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                utf8 += static_cast<char>(0xF0 | (c >> 18));
                utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        while (!utf8.empty() && utf8.back() == ' ') {
            utf8.pop_back();
        }
        out.push_back(std::move(utf8));
    }
    return out;
}

float Text::preferredWidth() const {
    const Font* f = font();
    if (!f) {
        return 0.0f;
    }
    const Shaped shaped = Shape(*f, m_text, static_cast<float>(fittedFontSize()));
    float widest = 0.0f;
    for (const Line& line : BreakLines(shaped, 0.0f)) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float Text::preferredHeight() const {
    const Font* f = font();
    if (!f) {
        return 0.0f;
    }
    const Block block =
        LayOut(*f, m_text, static_cast<float>(fittedFontSize()), m_lineSpacing,
               rectTransform().rect(), m_horizontal == HorizontalWrapMode::Wrap, false);
    return static_cast<float>(block.lines.size()) * block.lineHeight;
}

void Text::Build(const detail::ScreenMapper& map, const Rect& rect, std::vector<DrawQuad>& quads,
                 DrawCommand& command) {
    const Font* f = font();
    const float size = static_cast<float>(FittedSize(rect));
    command.kind = DrawKind::Glyphs;
    command.font = f;
    command.fontSize = size;
    if (!f || m_text.empty()) {
        return;
    }
    const Block block =
        LayOut(*f, m_text, size, m_lineSpacing, rect, m_horizontal == HorizontalWrapMode::Wrap,
               m_vertical == VerticalWrapMode::Truncate);
    const int anchor = static_cast<int>(m_alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    const float blockHeight = static_cast<float>(block.lines.size()) * block.lineHeight;
    float top = rect.max().y;
    if (row == 1) {
        top = rect.center().y + blockHeight * 0.5f;
    } else if (row == 2) {
        top = rect.min.y + blockHeight;
    }
    const float ascent = f->Ascent(size);
    const Shaped& s = block.shaped;
    for (std::size_t k = 0; k < block.lines.size(); ++k) {
        const Line& line = block.lines[k];
        float x = rect.min.x;
        if (column == 1) {
            x = rect.center().x - line.width * 0.5f;
        } else if (column == 2) {
            x = rect.max().x - line.width;
        }
        const float baseline = top - ascent - static_cast<float>(k) * block.lineHeight;
        const float origin = s.prefix[line.begin];
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const std::uint32_t glyph = s.glyphs[i];
            if (glyph == 0 && s.chars[i] == U'\n') {
                continue;
            }
            glm::vec2 lo, hi;
            f->GlyphBox(glyph, size, lo, hi);
            if (hi.x <= lo.x || hi.y <= lo.y) {
                continue;  // a space
            }
            // The pen stands after the kerning of this glyph with the one before.
            const float pen = x + s.prefix[i + 1] - origin - f->Advance(glyph, size);
            DrawQuad quad;
            quad.glyph = glyph;
            if (detail::MapCorners(map, Rect{glm::vec2(pen, baseline) + lo, hi - lo},
                                   quad.corners)) {
                quads.push_back(quad);
            }
        }
    }
}

}  // namespace engine::ui
