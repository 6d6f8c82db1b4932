#pragma once
// Reading the widget members of a screen file's nodes and of the style
// sheet's styles, checked like all content: colours by name or as four numbers
// from 0 to 1, text keys that English has, sprites the UI paints, enumerations
// by the engine's names.

#include <glm/glm.hpp>
#include <string_view>

#include "content/content_reader.h"
#include "content/screen_file.h"
#include "content/ui_styles.h"
#include "engine/core/texts.h"

namespace content {

struct WidgetContext {
    const UiStyles& styles;
    // What English has; none while the style sheet is read, whose styles name no text and
    // may leave out what the nodes naming them give.
    const engine::TextTable* english = nullptr;
};

glm::vec4 ReadColor(reading::ObjectReader& in, std::string_view key, const UiStyles& styles);
engine::ui::ColorBlock ReadButtonStates(reading::ObjectReader& in);

RectLook ReadRect(reading::ObjectReader& in);
CanvasLook ReadCanvas(reading::ObjectReader& in);
ImageLook ReadImage(reading::ObjectReader& in, const WidgetContext& context);
TextLook ReadText(reading::ObjectReader& in, const WidgetContext& context);
ButtonLook ReadButton(reading::ObjectReader& in, const WidgetContext& context);
SliderLook ReadSlider(reading::ObjectReader& in);
InputFieldLook ReadInputField(reading::ObjectReader& in);
RepeatLook ReadRepeat(reading::ObjectReader& in);

}  // namespace content
