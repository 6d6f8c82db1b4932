#include "content/widget_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "content/generated_sprites.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;

bool Bool(ObjectReader& in, std::string_view key, bool fallback) {
    const Json* value = in.Optional(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        in.Fail(Child(in.path(), key), "must be true or false");
    }
    return value->get<bool>();
}

std::string OptionalName(ObjectReader& in, std::string_view key) {
    return in.Optional(key) != nullptr ? in.Name(key) : std::string();
}

std::string Shortest(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// [x, y], each within [min, max]; fallback when the member is left out and there is one.
glm::vec2 Pair(ObjectReader& in, std::string_view key, float min, float max,
               std::optional<glm::vec2> fallback = std::nullopt) {
    const Json* value = fallback ? in.Optional(key) : &in.Required(key);
    if (value == nullptr) {
        return *fallback;
    }
    const auto inRange = [&](const Json& number) {
        return number.is_number() && number.get<double>() >= min && number.get<double>() <= max;
    };
    if (!value->is_array() || value->size() != 2 || !inRange((*value)[0]) ||
        !inRange((*value)[1])) {
        in.Fail(Child(in.path(), key),
                "must be two numbers from " + Shortest(min) + " to " + Shortest(max) + ", [x, y]");
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

// Screens are laid out on 1920x1080; a few screens wide is as far as any widget goes.
constexpr float kFarthest = 10000.0f;

template <class Enum, std::size_t N>
Enum Named(ObjectReader& in, std::string_view key, const std::pair<const char*, Enum> (&names)[N],
           Enum fallback, const char* kind) {
    const Json* value = in.Optional(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_string()) {
        for (const auto& [name, enumerator] : names) {
            if (value->get<std::string>() == name) {
                return enumerator;
            }
        }
    }
    std::string known;
    for (const auto& [name, enumerator] : names) {
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    in.Fail(Child(in.path(), key), std::string("must be a ") + kind + ": " + known);
}

using engine::ui::TextAnchor;
constexpr std::pair<const char*, TextAnchor> kAlignments[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::pair<const char*, bool> kImageTypes[] = {{"Simple", false}, {"Filled", true}};
constexpr std::pair<const char*, bool> kRenderModes[] = {{"ScreenSpaceOverlay", false},
                                                         {"WorldSpace", true}};
constexpr std::pair<const char*, int> kAxes[] = {{"x", 0}, {"y", 1}};
constexpr std::pair<const char*, RepeatLook::Align> kAligns[] = {
    {"first", RepeatLook::Align::First},
    {"cells", RepeatLook::Align::Cells},
    {"centred", RepeatLook::Align::Centred},
};

glm::vec4 Color(ObjectReader& in, const Json& value, const std::string& path,
                const UiStyles& styles) {
    if (value.is_string()) {
        const auto found = styles.colors.find(value.get<std::string>());
        if (found == styles.colors.end()) {
            in.Fail(path, "unknown color " + Quoted(value.get<std::string>()));
        }
        return found->second;
    }
    const bool channels =
        value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const Json& c) {
            return c.is_number() && c.get<double>() >= 0.0 && c.get<double>() <= 1.0;
        });
    if (!channels) {
        in.Fail(path, "must be a color's name or four numbers from 0 to 1, [r, g, b, a]");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value[3].get<float>()};
}

}  // namespace

glm::vec4 ReadColor(ObjectReader& in, std::string_view key, const UiStyles& styles) {
    return Color(in, in.Required(key), Child(in.path(), key), styles);
}

engine::ui::ColorBlock ReadButtonStates(ObjectReader& in) {
    engine::ui::ColorBlock states;
    const UiStyles none;  // states are written as numbers
    states.normalColor = ReadColor(in, "normal", none);
    states.highlightedColor = ReadColor(in, "highlighted", none);
    states.pressedColor = ReadColor(in, "pressed", none);
    states.disabledColor = ReadColor(in, "disabled", none);
    states.colorMultiplier = in.Number("multiplier", 1, 5);
    return states;
}

RectLook ReadRect(ObjectReader& in) {
    RectLook rect;
    if (in.Optional("anchor") != nullptr) {
        // Hung by one point of the parent, which is also its own pivot unless it says otherwise.
        rect.anchorMin = rect.anchorMax = Pair(in, "anchor", 0, 1);
        rect.pivot = Pair(in, "pivot", 0, 1, rect.anchorMin);
        rect.size = Pair(in, "size", 0, kFarthest);
        if (in.Optional("anchorMin") != nullptr || in.Optional("anchorMax") != nullptr) {
            in.Fail(in.path(), "an anchor, or anchorMin and anchorMax, not both");
        }
    } else {
        // Between two points of the parent: the size adds to the part they span.
        // A little past the parent's edges: a highlight around its object.
        rect.anchorMin = Pair(in, "anchorMin", -1, 2);
        rect.anchorMax = Pair(in, "anchorMax", -1, 2);
        rect.pivot = Pair(in, "pivot", 0, 1, glm::vec2(0.5f));
        rect.size = Pair(in, "size", -kFarthest, kFarthest, glm::vec2(0.0f));
    }
    rect.offset = Pair(in, "offset", -kFarthest, kFarthest, glm::vec2(0.0f));
    rect.scale = in.Number("scale", 0.001, 1000, 1.0f);
    return rect;
}

CanvasLook ReadCanvas(ObjectReader& in) {
    CanvasLook canvas;
    canvas.sortingOrder = in.IntIn("sortingOrder", -32768, 32767);
    canvas.worldSpace = Named(in, "renderMode", kRenderModes, false, "render mode");
    return canvas;
}

ImageLook ReadImage(ObjectReader& in, const WidgetContext& context) {
    ImageLook image;
    image.sprite = OptionalName(in, "sprite");
    if (!image.sprite.empty()) {
        std::vector<std::string> sprites;
        for (const auto& [name, shape] : context.styles.shapes) {
            sprites.push_back(name);
        }
        const auto& pictures = UiPictureNames();
        sprites.insert(sprites.end(), pictures.begin(), pictures.end());
        if (std::find(sprites.begin(), sprites.end(), image.sprite) == sprites.end()) {
            std::string known;
            for (const std::string& name : sprites) {
                known += (known.empty() ? "" : ", ") + name;
            }
            in.Fail(Child(in.path(), "sprite"), "unknown sprite " + Quoted(image.sprite) +
                                                    " (the style sheet's shapes and the UI's "
                                                    "pictures are " +
                                                    known + ")");
        }
    }
    if (in.Optional("color") != nullptr) {
        image.color = ReadColor(in, "color", context.styles);
    }
    image.raycastTarget = Bool(in, "raycastTarget", true);
    image.preserveAspect = Bool(in, "preserveAspect", false);
    image.filled = Named(in, "type", kImageTypes, false, "image type");
    return image;
}

TextLook ReadText(ObjectReader& in, const WidgetContext& context) {
    TextLook text;
    if (in.Optional("key") != nullptr) {
        text.key = in.Name("key");
        if (context.english == nullptr) {
            in.Fail(Child(in.path(), "key"), "a style gives no text, only how a text looks");
        }
        if (!context.english->contains(text.key)) {
            in.Fail(Child(in.path(), "key"),
                    "unknown text key " + Quoted(text.key) + " (content/strings/en.json has none)");
        }
    }
    const bool style = context.english == nullptr;
    text.fontSize =
        style && in.Optional("fontSize") == nullptr ? text.fontSize : in.IntIn("fontSize", 1, 1000);
    text.minFontSize = in.Optional("minFontSize") != nullptr ? in.IntIn("minFontSize", 1, 1000) : 0;
    text.alignment = Named(in, "alignment", kAlignments, TextAnchor::UpperLeft, "text alignment");
    text.wrap = Bool(in, "wrap", true);
    if (in.Optional("color") != nullptr) {
        text.color = ReadColor(in, "color", context.styles);
    }
    text.raycastTarget = Bool(in, "raycastTarget", true);
    return text;
}

ButtonLook ReadButton(ObjectReader& in, const WidgetContext& context) {
    ButtonLook button;
    button.onClick = OptionalName(in, "onClick");
    button.navigable = Bool(in, "navigable", true);
    if (in.Optional("states") != nullptr) {
        const std::string states = in.Name("states");
        const auto found = context.styles.buttonStates.find(states);
        if (found == context.styles.buttonStates.end()) {
            in.Fail(Child(in.path(), "states"), "unknown button states " + Quoted(states));
        }
        button.states = found->second;
    }
    return button;
}

SliderLook ReadSlider(ObjectReader& in) {
    SliderLook slider;
    slider.min = in.Number("min", -1e6, 1e6, 0.0f);
    slider.max = in.Number("max", -1e6, 1e6, 1.0f);
    if (slider.min > slider.max) {
        in.Fail(Child(in.path(), "min"), "is above max");
    }
    slider.interactable = Bool(in, "interactable", true);
    slider.navigable = Bool(in, "navigable", true);
    slider.fill = OptionalName(in, "fill");
    slider.handle = OptionalName(in, "handle");
    return slider;
}

InputFieldLook ReadInputField(ObjectReader& in) {
    return InputFieldLook{in.Name("text")};
}

RepeatLook ReadRepeat(ObjectReader& in) {
    RepeatLook repeat;
    const Json& count = in.Required("count");
    if (count.is_string()) {
        repeat.countName = in.Name("count");
    } else {
        repeat.count = in.IntIn("count", 0, 1000);
    }
    if (in.Optional("cells") != nullptr) {
        ObjectReader cells(in.file(), in.Required("cells"), Child(in.path(), "cells"));
        repeat.cells = true;
        repeat.axis = Named(cells, "axis", kAxes, 0, "axis");
        repeat.from = cells.Number("from", 0, 1);
        repeat.to = cells.Number("to", 0, 1);
        cells.Finish();
        return repeat;
    }
    repeat.step = Pair(in, "step", -kFarthest, kFarthest);
    repeat.span = in.Number("span", 0, kFarthest, 0.0f);
    repeat.align = Named(in, "align", kAligns, RepeatLook::Align::First, "alignment");
    repeat.keepGap = Bool(in, "keepGap", false);
    return repeat;
}

}  // namespace content
