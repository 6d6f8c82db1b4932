#include "content/screen_loader.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "content/content_reader.h"
#include "content/widget_reader.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;

constexpr std::string_view kElement = "{i}";

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

void Below(const ScreenNode& node, std::string_view name, std::vector<const ScreenNode*>& found) {
    for (const ScreenNode& child : node.children) {
        if (child.name == name) {
            found.push_back(&child);
        }
        Below(child, name, found);
    }
}

class NodeReader {
public:
    NodeReader(std::string_view file, const ScreenContract& contract, const UiStyles& styles,
               const engine::TextTable& english)
        : m_file(file), m_contract(contract), m_styles(styles), m_widgets{styles, &english} {}

    ScreenNode Read(ObjectReader& in, bool root) {
        ScreenNode node;
        node.name = in.Name("name");
        node.where = in.path();
        const Json* style = nullptr;
        if (in.Optional("style") != nullptr) {
            const std::string name = in.Name("style");
            const auto found = m_styles.styles.find(name);
            if (found == m_styles.styles.end()) {
                in.Fail(Child(in.path(), "style"), "unknown style " + Quoted(name));
            }
            style = &found->second;
        }
        if (in.Optional("rect") != nullptr) {
            ObjectReader rect(m_file, in.Required("rect"), Child(in.path(), "rect"));
            node.rect = ReadRect(rect);
            rect.Finish();
        }
        if (const Json* active = in.Optional("active")) {
            if (!active->is_boolean()) {
                in.Fail(Child(in.path(), "active"), "must be true or false");
            }
            node.active = active->get<bool>();
        }
        if (in.Optional("canvas") != nullptr) {
            if (!root || !m_contract.canvas) {
                in.Fail(Child(in.path(), "canvas"),
                        root ? "this screen is a panel built into another, on its canvas"
                             : "only a screen's root has a canvas");
            }
            ObjectReader canvas(m_file, in.Required("canvas"), Child(in.path(), "canvas"));
            node.canvas = ReadCanvas(canvas);
            canvas.Finish();
        } else if (root && m_contract.canvas) {
            in.Fail(Child(in.path(), "canvas"), "missing member (a window's root has its canvas)");
        }
        node.image =
            Widget(in, style, "image", [&](ObjectReader& r) { return ReadImage(r, m_widgets); });
        node.text =
            Widget(in, style, "text", [&](ObjectReader& r) { return ReadText(r, m_widgets); });
        node.button = Widget(in, style, "button", [&](ObjectReader& r) {
            ButtonLook button = ReadButton(r, m_widgets);
            if (!button.onClick.empty() && !m_contract.Answers(button.onClick)) {
                r.Fail(Child(r.path(), "onClick"), "unknown action " + Quoted(button.onClick) +
                                                       " (the screen answers " + Actions() + ")");
            }
            return button;
        });
        node.slider = Widget(in, style, "slider", [](ObjectReader& r) { return ReadSlider(r); });
        if (in.Optional("inputField") != nullptr) {
            ObjectReader field(m_file, in.Required("inputField"), Child(in.path(), "inputField"));
            node.inputField = ReadInputField(field);
            field.Finish();
        }
        if (in.Optional("repeat") != nullptr) {
            if (root) {
                in.Fail(Child(in.path(), "repeat"), "a screen's root is made once");
            }
            ObjectReader repeat(m_file, in.Required("repeat"), Child(in.path(), "repeat"));
            node.repeat = ReadRepeat(repeat);
            const std::string& count = node.repeat->countName;
            if (!count.empty() && std::find(m_contract.counts.begin(), m_contract.counts.end(),
                                            count) == m_contract.counts.end()) {
                repeat.Fail(Child(repeat.path(), "count"), "unknown count " + Quoted(count) +
                                                               " (the screen is given " +
                                                               Listed(m_contract.counts) + ")");
            }
            repeat.Finish();
        }
        const bool element = node.name.find(kElement) != std::string::npos;
        if (element != node.repeat.has_value()) {
            in.Fail(Child(in.path(), "name"),
                    element ? "only a repeated node's name holds \"{i}\""
                            : "a repeated node's name holds \"{i}\", each element's number");
        }
        if (in.Optional("children") != nullptr) {
            in.Objects("children", [&](ObjectReader& child, std::size_t) {
                node.children.push_back(Read(child, false));
            });
        }
        CheckChildren(in, node);
        return node;
    }

private:
    template <class ReadLook, class Look = std::invoke_result_t<ReadLook, ObjectReader&>>
    std::optional<Look> Widget(ObjectReader& in, const Json* style, const char* key,
                               ReadLook read) {
        const Json* own = in.Optional(key);
        const bool styled = style != nullptr && style->contains(key);
        if (own == nullptr && !styled) {
            return std::nullopt;
        }
        if (own != nullptr && !own->is_object()) {
            in.Fail(Child(in.path(), key), "must be a JSON object");
        }
        // The style's members, each of the node's own in its place.
        Json merged = styled ? style->at(key) : Json::object();
        if (own != nullptr) {
            for (const auto& [member, value] : own->items()) {
                merged[member] = value;
            }
        }
        ObjectReader reader(m_file, merged, Child(in.path(), key));
        Look look = read(reader);
        reader.Finish();
        return look;
    }

    // A slider's fill and handle and a field's text are children of its object.
    void CheckChildren(ObjectReader& in, const ScreenNode& node) const {
        const auto child = [&](const std::string& name, const char* member) {
            const auto found = std::find_if(node.children.begin(), node.children.end(),
                                            [&](const ScreenNode& c) { return c.name == name; });
            if (found == node.children.end()) {
                in.Fail(Child(in.path(), member), "no child named " + Quoted(name));
            }
            return &*found;
        };
        if (node.slider) {
            if (!node.slider->fill.empty()) {
                child(node.slider->fill, "slider.fill");
            }
            if (!node.slider->handle.empty()) {
                child(node.slider->handle, "slider.handle");
            }
        }
        if (node.inputField && !child(node.inputField->text, "inputField.text")->text) {
            in.Fail(Child(in.path(), "inputField.text"),
                    Quoted(node.inputField->text) + " has no text");
        }
    }

    static std::string Listed(const std::vector<std::string>& names) {
        if (names.empty()) {
            return "none";
        }
        std::string listed;
        for (const std::string& name : names) {
            listed += (listed.empty() ? "" : ", ") + Quoted(name);
        }
        return listed;
    }
    std::string Actions() const { return Listed(m_contract.actions); }

    std::string_view m_file;
    const ScreenContract& m_contract;
    const UiStyles& m_styles;
    WidgetContext m_widgets;
};

bool HasKind(const ScreenNode& node, PartKind kind) {
    switch (kind) {
        case PartKind::Object:
            return true;
        case PartKind::Image:
            return node.image.has_value();
        case PartKind::Text:
            return node.text.has_value();
        case PartKind::Button:
            return node.button.has_value();
        case PartKind::Slider:
            return node.slider.has_value();
        case PartKind::InputField:
            return node.inputField.has_value();
    }
    return false;
}

const char* KindName(PartKind kind) {
    switch (kind) {
        case PartKind::Object:
            return "an object";
        case PartKind::Image:
            return "an image";
        case PartKind::Text:
            return "a text";
        case PartKind::Button:
            return "a button";
        case PartKind::Slider:
            return "a slider";
        case PartKind::InputField:
            return "an input field";
    }
    return "";
}

}  // namespace

std::vector<const ScreenNode*> NodesAt(const ScreenNode& root, std::string_view path) {
    std::vector<const ScreenNode*> found;
    const std::vector<std::string_view> segments = Segments(path);
    if (root.name == segments.front()) {
        found.push_back(&root);
    }
    Below(root, segments.front(), found);
    for (std::size_t i = 1; i < segments.size() && found.size() == 1; ++i) {
        const ScreenNode* above = found.front();
        found.clear();
        Below(*above, segments[i], found);
    }
    return found;
}

std::optional<std::string> LoadScreen(std::string_view text, std::string_view file,
                                      const ScreenContract& contract, const UiStyles& styles,
                                      const engine::TextTable& english, ScreenFile& screen) {
    ScreenFile read;
    auto error = reading::ReadContent(text, file, [&](ObjectReader& in, const Json&) {
        NodeReader nodes(file, contract, styles, english);
        read.root = nodes.Read(in, true);
        // What the code binds is there, once, and of its kind.
        for (const ScreenPart& part : contract.parts) {
            const auto found = NodesAt(read.root, part.path);
            if (found.size() != 1) {
                in.Fail("", found.empty()
                                ? "no object " + Quoted(part.path) + " (the game's code needs " +
                                      KindName(part.kind) + " of that name)"
                                : std::to_string(found.size()) + " objects named " +
                                      Quoted(part.path) + "; the game's code needs one");
            }
            if (!HasKind(*found.front(), part.kind)) {
                in.Fail(found.front()->where, Quoted(part.path) + " must be " +
                                                  KindName(part.kind) +
                                                  " (the game's code binds it)");
            }
        }
    });
    if (error) {
        return error;
    }
    read.name = contract.name;
    read.label = std::string(file);
    screen = std::move(read);
    return std::nullopt;
}

}  // namespace content
