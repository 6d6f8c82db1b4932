#include "content/ui_styles.h"

#include <algorithm>

#include "content/content_reader.h"
#include "content/widget_reader.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;

// The widget members a style may give.
constexpr const char* kStyledWidgets[] = {"image", "text", "button", "slider"};

// Calls each(name, reader) for every member of the object at `key`, an object itself.
template <class Each>
void Entries(ObjectReader& in, std::string_view key, Each each) {
    const Json& value = in.Required(key);
    const std::string path = Child(in.path(), key);
    if (!value.is_object()) {
        in.Fail(path, "must be a JSON object");
    }
    for (const auto& [name, entry] : value.items()) {
        ObjectReader reader(in.file(), entry, Child(path, name));
        each(name, reader, entry);
        reader.Finish();
    }
}

}  // namespace

std::optional<std::string> LoadStyles(std::string_view text, std::string_view file,
                                      UiStyles& styles) {
    UiStyles read;
    auto error = reading::ReadContent(text, file, [&](ObjectReader& in, const Json& root) {
        const Json& colors = in.Required("colors");
        if (!colors.is_object()) {
            in.Fail("colors", "must be a JSON object");
        }
        ObjectReader colorReader(file, colors, "colors");
        for (const auto& [name, value] : colors.items()) {
            read.colors[name] = ReadColor(colorReader, name, read);
        }
        colorReader.Finish();
        Entries(in, "shapes", [&](const std::string& name, ObjectReader& shape, const Json&) {
            UiShape& made = read.shapes[name];
            made.size.x = shape.IntIn("width", 1, 4096);
            made.size.y = shape.IntIn("height", 1, 4096);
            made.cornerRadius = shape.Number("cornerRadius", 0, 2048);
            made.fill = ReadColor(shape, "fill", read);
            made.border = ReadColor(shape, "border", read);
            made.borderWidth = shape.Number("borderWidth", 0, 2048);
            if (2.0f * made.cornerRadius > static_cast<float>(std::min(made.size.x, made.size.y))) {
                shape.Fail(Child(shape.path(), "cornerRadius"),
                           "is more than half the shape's side");
            }
        });
        Entries(in, "buttonStates",
                [&](const std::string& name, ObjectReader& states, const Json&) {
                    read.buttonStates[name] = ReadButtonStates(states);
                });
        const WidgetContext context{read};
        Entries(in, "styles", [&](const std::string& name, ObjectReader& style, const Json& entry) {
            for (const char* widget : kStyledWidgets) {
                if (style.Optional(widget) == nullptr) {
                    continue;
                }
                ObjectReader members(file, style.Required(widget), Child(style.path(), widget));
                if (std::string_view(widget) == "image") {
                    ReadImage(members, context);
                } else if (std::string_view(widget) == "text") {
                    ReadText(members, context);
                } else if (std::string_view(widget) == "button") {
                    ReadButton(members, context);
                } else {
                    ReadSlider(members);
                }
                members.Finish();
            }
            read.styles[name] = entry;
        });
        (void)root;
    });
    if (error) {
        return error;
    }
    styles = std::move(read);
    return std::nullopt;
}

}  // namespace content
