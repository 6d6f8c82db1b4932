#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/font.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddRect;
using testing_support::UiWorld;

// DejaVu Sans has 2048 units to the em: at 2048 pixels an advance reads in font units.
constexpr float kEm = 2048.0f;

TEST(Text, MeasuresWithTheRealFont) {
    UiWorld world;
    const Font& font = world.ui.font();
    ASSERT_EQ(font.name(), "DejaVuSans.ttf");
    struct Case {
        const char* text;
        float size;
        float width;
    };
    // Measured instead of written as a number: a character the font lacks and a byte that is not
    // UTF-8 must both come out exactly as wide as U+FFFD.
    const float replacement = font.MeasureWidth("\xEF\xBF\xBD", kEm);  // U+FFFD
    // Widths are in pixels at the given size. Ten digits of 1303 units at 20 pixels make 13030 /
    // 2048 * 20, about 127.25; the pair AV makes 2802 less 131 for kerning, 2671 at one pixel per
    // unit.
    const Case cases[] = {
        {"H", kEm, 1540},
        {"0123456789", 20, 10 * 1303 / kEm * 20},  // tabular digits
        {"AV", kEm, 1401 + 1401 - 131},            // kerned together
        {"\xE4\xB8\xAD", kEm, replacement},        // a Chinese character: not in the font
        {"\xFF", kEm, replacement},                // not UTF-8
        {"", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(font.MeasureWidth(c.text, c.size), c.width, 1e-2f);
    }
    EXPECT_FALSE(font.HasGlyph(U'\u4E2D'));
    EXPECT_EQ(font.GlyphFor(U'\u4E2D'), font.GlyphFor(U'\uFFFD'));
    EXPECT_NEAR(font.LineHeight(kEm), 1901 + 483, 1e-2f);
    // Doubling the size must double the width, so no rounding to whole pixels may enter the
    // advances.
    EXPECT_NEAR(font.MeasureWidth("Größe", 40), 2 * font.MeasureWidth("Größe", 20), 1e-3f);

    // The atlas bitmap covers the ink box, and has ink.
    const std::uint32_t h = font.GlyphFor(U'H');
    const Font::Bitmap bitmap = font.Rasterize(h, 40);
    glm::vec2 lo, hi;
    font.GlyphBox(h, 40, lo, hi);
    EXPECT_LE(bitmap.min.x, lo.x);
    EXPECT_LE(bitmap.min.y, lo.y);
    EXPECT_GE(bitmap.max.x, hi.x);
    EXPECT_GE(bitmap.max.y, hi.y);
    // Covering the ink box would also hold for a far too large bitmap, so the spare room above the
    // ink is limited to under two pixels.
    EXPECT_LT(bitmap.max.y - hi.y, 2.0f);
    int inked = 0;
    for (unsigned char p : bitmap.pixels) {
        // Counts the pixels above half coverage, the comparison adding 1 or 0. A blank or nearly
        // blank bitmap would pass the box checks but not this one.
        inked += p > 128;
    }
    EXPECT_GT(inked, bitmap.width * bitmap.height / 4) << "an H is mostly ink";
    EXPECT_TRUE(font.Rasterize(font.GlyphFor(U' '), 40).pixels.empty());
}

TEST(Text, WrapsAndTruncatesInsideItsRectangle) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    const float line = world.ui.font().LineHeight(20);
    // The height is exactly three lines of the font at size 20, so a fourth line cannot fit and a
    // third one just does.
    RectTransform& rect = AddRect("txtDescription", canvas.transform(), {0, 0}, {200, 3 * line});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("The quick brown fox jumps over the lazy dog again and again");

    const auto lines = text.VisibleLines();
    ASSERT_EQ(lines.size(), 3u) << "truncated to the three lines that fit";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with these words.
    EXPECT_EQ(lines[0].rfind("The quick", 0), 0u);
    for (const std::string& l : lines) {
        EXPECT_LE(world.ui.font().MeasureWidth(l, 20), 200.0f) << l;
        // The space at which a line was broken must be dropped. Reading back() also needs every
        // line to hold at least one character, which this sentence gives.
        EXPECT_NE(l.back(), ' ');
    }
    // Taken while the label still truncates, yet it must count all the wrapped lines. It is
    // compared further down with the number of lines shown once vertical overflow is on.
    const float wrappedHeight = text.preferredHeight();
    EXPECT_GT(wrappedHeight, 3 * line);

    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    std::string joined;
    for (const std::string& l : text.VisibleLines()) {
        // Puts one space back at each break, so the joined lines equal the original text only if
        // no word was lost, repeated or split.
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text.text()) << "every word once, in order";
    EXPECT_FLOAT_EQ(wrappedHeight, text.VisibleLines().size() * line);

    // Vertical overflow is still on from above, so the number of lines depends on the width alone
    // and is not cut by the height.
    text.SetText("Supercalifragilisticexpialidocious");
    EXPECT_GT(text.VisibleLines().size(), 1u) << "a word wider than the label breaks";
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.VisibleLines().size(), 1u);
    EXPECT_GT(text.preferredWidth(), 200.0f);

    // Horizontal overflow stops the wrapping at the width but not the breaks at newlines. With
    // truncation back on, the three-line height drops "four".
    text.SetText("one\ntwo\nthree\nfour");
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    EXPECT_EQ(text.VisibleLines(), (std::vector<std::string>{"one", "two", "three"}));
}

// A label laid out too low for its font still shows (and draws) its first line, spilling
// over its box, rather than nothing; below that, truncation keeps the lines that fit in full.
TEST(Text, ABoxTooLowForOneLineStillShowsItsFirstLine) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    const float line = world.ui.font().LineHeight(18);
    RectTransform& rect = AddRect("txtnextLevel", canvas.transform(), {0, 0}, {360, 20});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(18);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetText("40/100\nnext\nlevel\nsoon");
    struct Case {
        float height;
        VerticalWrapMode mode;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0.0f, VerticalWrapMode::Truncate, {"40/100"}},
        {0.5f * line, VerticalWrapMode::Truncate, {"40/100"}},
        {line - 1.0f, VerticalWrapMode::Truncate, {"40/100"}},
        {line, VerticalWrapMode::Truncate, {"40/100"}},
        {2.5f * line, VerticalWrapMode::Truncate, {"40/100", "next"}},
        {line - 1.0f, VerticalWrapMode::Overflow, {"40/100", "next", "level", "soon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) +
                     (c.mode == VerticalWrapMode::Truncate ? "" : " overflow"));
        rect.SetSizeDelta({360, c.height});
        text.SetVerticalOverflow(c.mode);
        EXPECT_EQ(text.VisibleLines(), c.lines);
        std::size_t ink = 0;
        for (const std::string& l : c.lines) {
            ink += l.size();
        }
        const DrawList& list = world.ui.BuildDrawList();
        ASSERT_EQ(list.commands.size(), 1u) << "the first line is drawn";
        EXPECT_EQ(list.commands[0].quadCount, ink);
    }
}

// With a least size, a text too big for its box is drawn at the largest size that fits it,
// never below the least; one that fits keeps its size, and wrapping never breaks a word.
TEST(Text, ALeastSizeShrinksATextUntilItFitsItsBox) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    const Font& font = world.ui.font();
    RectTransform& rect = AddRect("txtCaption", canvas.transform(), {0, 0}, {300, 60});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(40);
    struct Case {
        const char* text;
        HorizontalWrapMode wrap;
        int least;
        int drawn;  // 0: the largest size at which it fits, found here by measuring
    };
    const Case cases[] = {
        {"SETTINGS", HorizontalWrapMode::Overflow, 20, 40},               // fits as it is
        {"ATTRIBUTES AND SKILLS", HorizontalWrapMode::Overflow, 10, 0},   // too wide: shrinks
        {"ATTRIBUTES AND SKILLS", HorizontalWrapMode::Overflow, 30, 30},  // not below the least
        {"ATTRIBUTES AND SKILLS", HorizontalWrapMode::Overflow, 0, 40},   // no least: never shrinks
        {"A FEW SHORT WORDS TO WRAP", HorizontalWrapMode::Wrap, 10, 0},  // two lines fit the height
        {"SUPERCALIFRAGILISTIC", HorizontalWrapMode::Wrap, 10, 0},       // one word: no break
    };
    // Every line within the box at the size drawn, and with wrapping every word whole.
    const auto fitsAsDrawn = [&] {
        const auto size = static_cast<float>(text.fittedFontSize());
        std::string joined;
        for (const std::string& line : text.VisibleLines()) {
            if (font.MeasureWidth(line, size) > 300.5f) {
                return false;
            }
            joined += (joined.empty() ? "" : " ") + line;
        }
        return text.preferredHeight() <= 60.5f &&
               (text.horizontalOverflow() == HorizontalWrapMode::Overflow || joined == text.text());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        text.SetHorizontalOverflow(c.wrap);
        text.SetMinFontSize(c.least);
        const int drawn = text.fittedFontSize();
        if (c.drawn != 0) {
            EXPECT_EQ(drawn, c.drawn);
        } else {
            EXPECT_LT(drawn, 40);
            EXPECT_GE(drawn, c.least);
        }
        const DrawList& list = world.ui.BuildDrawList();
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].fontSize, static_cast<float>(drawn)) << "drawn at that size";
        if (c.drawn == 0) {
            EXPECT_TRUE(fitsAsDrawn()) << "at " << drawn;
            text.SetMinFontSize(drawn + 1);  // drawn one size larger, which must not fit
            EXPECT_FALSE(fitsAsDrawn()) << "a larger size than " << drawn << " fits as well";
        }
    }
}

TEST(Text, AlignmentPlacesTheInkAtEachOfNineAnchors) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& rect = AddRect("txtCoins", canvas.transform(), {0, 0}, {400, 200});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("HH");
    const Rect box = rect.screenRect();
    // At size 40 this allows 14 pixels, far less than the distance between neighbouring anchors in
    // a box of 400 by 200, so a wrong anchor cannot pass.
    const float slack = 0.35f * 40;  // bearings, and the gap between the cap height and the ascent
    for (int anchor = 0; anchor < 9; ++anchor) {
        SCOPED_TRACE(anchor);
        // The cast relies on the enumerators running row by row from the upper left: 5 gives
        // column 2 and row 1, the middle of the right edge.
        text.SetAlignment(static_cast<TextAnchor>(anchor));
        const DrawList& list = world.ui.BuildDrawList();
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& run = list.commands[0];
        EXPECT_EQ(run.kind, DrawKind::Glyphs);
        EXPECT_EQ(run.font, &world.ui.font());
        ASSERT_EQ(run.quadCount, 2u);
        // Starts with the bounds inside out, so the first corner replaces both and the loop ends
        // with the box around all the quads.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (std::uint32_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
            for (const glm::vec2& c : list.quads[q].corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
        }
        const int column = anchor % 3, row = anchor / 3;
        // Each axis is measured from the edge or centre its anchor stands for. Screen y grows
        // upwards, so row 0 compares the tops and row 2 the bottoms.
        const float x = column == 0   ? lo.x - box.min.x
                        : column == 1 ? (lo.x + hi.x) / 2 - box.center().x
                                      : hi.x - box.max().x;
        const float y = row == 0   ? box.max().y - hi.y
                        : row == 1 ? (lo.y + hi.y) / 2 - box.center().y
                                   : lo.y - box.min.y;
        EXPECT_LT(std::abs(x), slack) << "across";
        EXPECT_LT(std::abs(y), slack) << "up and down";
        EXPECT_TRUE(box.Contains(lo) && box.Contains(hi));
    }
    text.SetText("Größe €");
    EXPECT_EQ(world.ui.BuildDrawList().commands[0].quadCount, 6u)
        << "one glyph each, none for the space";
}

TEST(Text, AFontThatCannotBeReadIsReportedAndTextStillLaysOut) {
    testing_support::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the contents are on
    // disk before a font is loaded from the file.
    std::ofstream(dir.path() / "broken.ttf") << "not a font at all";
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"missing.ttf", "UI: cannot read the font file " + (dir.path() / "missing.ttf").string() +
                            "; text is drawn as plain boxes"},
        {"broken.ttf", "UI: " + (dir.path() / "broken.ttf").string() +
                           " is not a TrueType font; text is drawn as plain boxes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Must exist before the module is installed, since the font is read and the error logged
        // during Install.
        LogCapture log;
        Engine engine;
        UiSettings settings;
        settings.fontPath = (dir.path() / c.file).string();
        UiModule& ui = UiModule::Install(settings);
        EXPECT_EQ(log.Take(), (std::vector<LogLine>{{LogLevel::Error, c.says}}));
        // Four characters, the space included, at half of 20 pixels each give 40.
        EXPECT_EQ(ui.font().MeasureWidth("ab c", 20), 40.0f) << "half an em a character";
    }
}

}  // namespace
}  // namespace engine::ui
