#include "content/options_loader.h"

#include <algorithm>
#include <memory>

#include "content/content_files.h"
#include "content/content_reader.h"
#include "engine/core/assert.h"

namespace content {
namespace {

using reading::Child;
using reading::Element;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;
using reading::ReadContent;

std::vector<float> Numbers(ObjectReader& in, std::string_view key, float least, float most) {
    const Json& list = in.Required(key);
    const std::string path = Child(in.path(), key);
    if (!list.is_array() || list.empty()) {
        in.Fail(path, "must be a list of numbers");
    }
    std::vector<float> numbers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number() || list[i].get<double>() < least || list[i].get<double>() > most) {
            in.Fail(Element(path, i),
                    "must be a number from " +
                        engine::storage::WriteSingleLineJson(Json(static_cast<double>(least))) +
                        " to " +
                        engine::storage::WriteSingleLineJson(Json(static_cast<double>(most))));
        }
        numbers.push_back(list[i].get<float>());
    }
    if (!std::is_sorted(numbers.begin(), numbers.end())) {
        in.Fail(path, "must go from the least to the most");
    }
    return numbers;
}

std::vector<glm::ivec2> Resolutions(ObjectReader& in) {
    const Json& list = in.Required("resolutions");
    const std::string path = Child(in.path(), "resolutions");
    if (!list.is_array() || list.empty()) {
        in.Fail(path, "must be a list of [width, height]");
    }
    std::vector<glm::ivec2> sizes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& size = list[i];
        const auto side = [&](std::size_t at) {
            return size.is_array() && size.size() == 2 && reading::IsInt32(size[at]) &&
                   size[at].get<int>() >= game::SettingsLimits::kSmallestSide &&
                   size[at].get<int>() <= game::SettingsLimits::kLargestSide;
        };
        if (!side(0) || !side(1)) {
            in.Fail(Element(path, i), "must be [width, height] in pixels from " +
                                          std::to_string(game::SettingsLimits::kSmallestSide) +
                                          " to " +
                                          std::to_string(game::SettingsLimits::kLargestSide));
        }
        sizes.emplace_back(size[0].get<int>(), size[1].get<int>());
    }
    return sizes;
}

void ReadActions(ObjectReader& root, OptionsContent& out) {
    std::vector<game::BoundAction>& actions = out.defaults.bindings;
    root.Objects("actions", [&](ObjectReader& in, std::size_t) {
        game::BoundAction action;
        action.action = in.Name("name");
        out.actionTexts.push_back(in.Name("text"));
        const Json& keys = in.Required("keys");
        const std::string keysPath = Child(in.path(), "keys");
        if (!keys.is_array() || keys.size() > game::kKeySlots) {
            in.Fail(keysPath,
                    "must be a list of at most " + std::to_string(game::kKeySlots) + " keys");
        }
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            const auto key = keys[slot].is_string()
                                 ? engine::Input::KeyFromName(keys[slot].get<std::string>())
                                 : std::nullopt;
            if (!key || game::IsReservedKey(*key)) {
                in.Fail(Element(keysPath, slot), "must be the name of a key an action may have");
            }
            action.keys[slot] = key;
        }
        if (const Json* button = in.Optional("gamepad"); button != nullptr && !button->is_null()) {
            const auto named =
                button->is_string()
                    ? engine::Input::GamepadButtonFromName(button->get<std::string>())
                    : std::nullopt;
            if (!named || game::IsReservedButton(*named)) {
                in.Fail(Child(in.path(), "gamepad"),
                        "must be the name of a gamepad button an action may have");
            }
            action.button = named;
        }
        for (const game::BoundAction& other : actions) {
            if (other.action == action.action) {
                in.Fail(Child(in.path(), "name"),
                        "names the action " + Quoted(action.action) + " a second time");
            }
            for (const auto& key : action.keys) {
                if (key &&
                    std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end()) {
                    in.Fail(keysPath,
                            "holds a key the action " + Quoted(other.action) + " holds too");
                }
            }
            if (action.button && action.button == other.button) {
                in.Fail(Child(in.path(), "gamepad"),
                        "is the button of the action " + Quoted(other.action) + " too");
            }
        }
        actions.push_back(std::move(action));
    });
}

}  // namespace

std::optional<std::string> LoadOptions(std::string_view text, std::string_view file,
                                       OptionsContent& options) {
    OptionsContent read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        game::Settings& defaults = read.defaults;
        root.Object("window", [&](ObjectReader& in) {
            defaults.windowMode =
                in.Enumerator<game::WindowMode>("mode", &game::WindowModeFromName, "window mode");
            defaults.resolution.x = in.IntIn("width", game::SettingsLimits::kSmallestSide,
                                             game::SettingsLimits::kLargestSide);
            defaults.resolution.y = in.IntIn("height", game::SettingsLimits::kSmallestSide,
                                             game::SettingsLimits::kLargestSide);
            const Json& vsync = in.Required("vsync");
            if (!vsync.is_boolean()) {
                in.Fail(Child(in.path(), "vsync"), "must be true or false");
            }
            defaults.vsync = vsync.get<bool>();
        });
        read.resolutions = Resolutions(root);
        defaults.uiScale = root.Number("uiScale", game::SettingsLimits::kLeastUiScale,
                                       game::SettingsLimits::kMostUiScale);
        read.uiScales = Numbers(root, "uiScales", game::SettingsLimits::kLeastUiScale,
                                game::SettingsLimits::kMostUiScale);
        root.Object("camera", [&](ObjectReader& in) {
            defaults.cameraSensitivity =
                in.Number("sensitivity", game::SettingsLimits::kLeastSensitivity,
                          game::SettingsLimits::kMostSensitivity);
            const Json& invert = in.Required("invert");
            if (!invert.is_boolean()) {
                in.Fail(Child(in.path(), "invert"), "must be true or false");
            }
            defaults.invertCamera = invert.get<bool>();
            read.sensitivities =
                Numbers(in, "sensitivities", game::SettingsLimits::kLeastSensitivity,
                        game::SettingsLimits::kMostSensitivity);
        });
        defaults.language = root.Name("language");
        const Json& languages = root.Required("languages");
        if (!languages.is_array() || languages.empty()) {
            root.Fail("languages", "must be a list of language codes");
        }
        for (std::size_t i = 0; i < languages.size(); ++i) {
            if (!languages[i].is_string() || languages[i].get<std::string>().empty()) {
                root.Fail(Element("languages", i), "must be a language code");
            }
            read.languages.push_back(languages[i].get<std::string>());
        }
        ReadActions(root, read);
    });
    if (!error) {
        options = std::move(read);
    }
    return error;
}

const OptionsContent* InstalledOptions(std::string* error) {
    static std::unique_ptr<OptionsContent> installed;
    if (installed) {
        return installed.get();
    }
    const auto source = ReadContentFile("options.json", error);
    if (!source) {
        return nullptr;
    }
    auto options = std::make_unique<OptionsContent>();
    if (auto fault = LoadOptions(source->text, source->label, *options)) {
        *error = *fault;
        return nullptr;
    }
    installed = std::move(options);
    return installed.get();
}

const OptionsContent& Options() {
    std::string error;
    const OptionsContent* options = InstalledOptions(&error);
    KESTROVA_ASSERT(options != nullptr, "options.json cannot be read");
    return *options;
}

}  // namespace content
