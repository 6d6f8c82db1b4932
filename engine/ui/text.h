#pragma once
// Text: a label of UTF-8 text in the UI module's font (DejaVu Sans), laid out
// inside its rectangle. Alignment places the block of lines at one of nine
// anchors. With wrapping, lines break at spaces (a word longer than the width
// breaks between characters); with truncation, lines that do not fit the
// height in full are not shown, except the first, which always shows (over
// the box's edges when the box is too low for it). Font sizes are pixels per
// em in canvas pixels. With a least font size, a text too big for its box at
// its font size is drawn at the largest size down to that one at which its
// lines fit the box (without wrapping, each line its width; with wrapping,
// each word its width, so no word breaks) and all of them its height; the
// measures below are taken at the size it is drawn at. A character the font
// lacks shows its replacement glyph.

#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public ComponentOf<Text, Graphic> {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);  // at least 1
    int minFontSize() const { return m_minFontSize; }
    void SetMinFontSize(int size);  // 0 (or fontSize and above): never smaller
    // The size the text is drawn at in its current rectangle.
    int fittedFontSize() const;
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);

    // The lines shown in the current rectangle, after wrapping and truncation.
    std::vector<std::string> VisibleLines() const;
    float preferredWidth() const;   // the widest line without wrapping
    float preferredHeight() const;  // every line at the current width

    const Font* font() const;  // the UI module's; null without one

protected:
    void Build(const detail::ScreenMapper& map, const Rect& rect, std::vector<DrawQuad>& quads,
               DrawCommand& command) override;

private:
    int FittedSize(const Rect& rect) const;

    std::string m_text;
    int m_fontSize = 14;
    int m_minFontSize = 0;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_vertical = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
};

}  // namespace engine::ui
