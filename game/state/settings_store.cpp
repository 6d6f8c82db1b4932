#include "game/state/settings_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/texts.h"
#include "engine/platform/platform_module.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/quarantine.h"
#include "game/common/stored_value.h"

namespace game {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::storage::Json;

SettingsStore* g_current = nullptr;

constexpr std::string_view kModeNames[] = {"windowed", "fullscreen", "borderless"};

Json KeyJson(std::optional<KeyCode> key) {
    return key ? Json(std::string(Input::KeyName(*key))) : Json();
}

Json ButtonJson(std::optional<GamepadButton> button) {
    return button ? Json(std::string(Input::GamepadButtonName(*button))) : Json();
}

Json Number(float value) {
    return static_cast<double>(value);
}

// Reads the settings one member at a time; every fault is one warning, and the default stays.
class Reader {
public:
    Reader(const Settings& defaults, std::string_view source)
        : m_log(std::string(source)), m_out(defaults) {}

    Settings Read(const Json& json) {
        if (!json.is_object()) {
            return m_out;
        }
        if (const Json* window = Object(json, "window")) {
            ReadWindow(*window);
        }
        Float(json, "uiScale", SettingsLimits::kLeastUiScale, SettingsLimits::kMostUiScale,
              m_out.uiScale);
        if (const Json* camera = Object(json, "camera")) {
            Float(*camera, "sensitivity", SettingsLimits::kLeastSensitivity,
                  SettingsLimits::kMostSensitivity, m_out.cameraSensitivity, "camera.");
            Flag(*camera, "invert", m_out.invertCamera, "camera.");
            m_log.Unknown(*camera, {"sensitivity", "invert"}, "camera.");
        }
        ReadLanguage(json);
        if (const Json* bindings = Object(json, "bindings")) {
            ReadBindings(*bindings);
        }
        ReadHints(json);
        m_log.Unknown(json, {"window", "uiScale", "camera", "language", "bindings", "hintsSeen"});
        return m_out;
    }

    bool repaired() const { return m_log.repaired(); }

private:
    const Json* Object(const Json& parent, const char* key, std::string_view where = {}) {
        const Json* member = Member(parent, key);
        if (member == nullptr) {
            return nullptr;
        }
        if (!member->is_object()) {
            m_log.Member(std::string(where) + key, "is not an object; the defaults are used");
            return nullptr;
        }
        return member;
    }

    void Float(const Json& parent, const char* key, float least, float most, float& out,
               std::string_view where = {}) {
        const Json* member = Member(parent, key);
        if (member == nullptr) {
            return;
        }
        const double value =
            member->is_number() ? member->get<double>() : std::numeric_limits<double>::quiet_NaN();
        if (!(value >= least && value <= most)) {
            m_log.Member(std::string(where) + key, "is not a number from " + Shown(Number(least)) +
                                                       " to " + Shown(Number(most)) +
                                                       "; it reads as " + Shown(Number(out)));
            return;
        }
        out = static_cast<float>(value);
    }

    void Flag(const Json& parent, const char* key, bool& out, std::string_view where = {}) {
        const Json* member = Member(parent, key);
        if (member == nullptr) {
            return;
        }
        if (!member->is_boolean()) {
            m_log.Member(std::string(where) + key,
                         "is not true or false; it reads as " + Shown(Json(out)));
            return;
        }
        out = member->get<bool>();
    }

    void Side(const Json& parent, const char* key, int& out) {
        const Json* member = Member(parent, key);
        if (member == nullptr) {
            return;
        }
        const bool whole = member->is_number_integer();
        const auto value = whole ? member->get<std::int64_t>() : 0;
        if (!whole || value < SettingsLimits::kSmallestSide ||
            value > SettingsLimits::kLargestSide) {
            m_log.Member(std::string("window.") + key,
                         "is not a whole number from " +
                             std::to_string(SettingsLimits::kSmallestSide) + " to " +
                             std::to_string(SettingsLimits::kLargestSide) + "; it reads as " +
                             std::to_string(out));
            return;
        }
        out = static_cast<int>(value);
    }

    void ReadWindow(const Json& window) {
        if (const Json* mode = Member(window, "mode")) {
            const auto named =
                mode->is_string() ? WindowModeFromName(mode->get<std::string>()) : std::nullopt;
            if (named) {
                m_out.windowMode = *named;
            } else {
                m_log.Member("window.mode",
                             "is not \"windowed\", \"fullscreen\" or \"borderless\"; it reads as " +
                                 Shown(Json(std::string(WindowModeName(m_out.windowMode)))));
            }
        }
        Side(window, "width", m_out.resolution.x);
        Side(window, "height", m_out.resolution.y);
        Flag(window, "vsync", m_out.vsync, "window.");
        m_log.Unknown(window, {"mode", "width", "height", "vsync"}, "window.");
    }

    void ReadLanguage(const Json& json) {
        const Json* member = Member(json, "language");
        if (member == nullptr) {
            return;
        }
        const std::string code = member->is_string() ? member->get<std::string>() : "";
        const bool name =
            !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
            });
        if (!name) {
            m_log.Member("language",
                         "is not a language code; it reads as " + Shown(Json(m_out.language)));
            return;
        }
        m_out.language = code;
    }

    // A key or button an earlier action of the list holds too is dropped from the later one,
    // so the bindings read are always free of conflicts.
    bool Taken(std::optional<KeyCode> key, std::optional<GamepadButton> button,
               const BoundAction& self) const {
        for (const BoundAction& other : m_out.bindings) {
            if (&other == &self) {
                return false;
            }
            if (key && std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end()) {
                return true;
            }
            if (button && other.button == button) {
                return true;
            }
        }
        return false;
    }

    void ReadBindings(const Json& bindings) {
        std::vector<std::string_view> known;
        for (const BoundAction& action : m_out.bindings) {
            known.push_back(action.action);
        }
        std::vector<BoundAction> read = m_out.bindings;
        for (BoundAction& action : read) {
            const Json* entry = Object(bindings, action.action.c_str(), "bindings.");
            if (entry == nullptr) {
                continue;
            }
            const std::string where = "bindings." + action.action + ".";
            if (const Json* keys = Member(*entry, "keys")) {
                ReadKeys(*keys, where, action);
            }
            if (const Json* button = Member(*entry, "gamepad")) {
                const auto named = button->is_string()
                                       ? Input::GamepadButtonFromName(button->get<std::string>())
                                       : std::nullopt;
                if (button->is_null() || (named && !IsReservedButton(*named))) {
                    action.button = named;
                } else {
                    m_log.Member(where + "gamepad",
                                 "is not a gamepad button the game lets an action have; it reads "
                                 "as " +
                                     Shown(ButtonJson(action.button)));
                }
            }
            m_log.Unknown(*entry, {"keys", "gamepad"}, where);
        }
        m_log.Unknown(bindings, known, "bindings.");
        m_out.bindings = std::move(read);
        for (BoundAction& action : m_out.bindings) {
            for (std::size_t slot = 0; slot < kKeySlots; ++slot) {
                if (action.keys[slot] && Taken(action.keys[slot], std::nullopt, action)) {
                    m_log.Member(
                        "bindings." + action.action + ".keys[" + std::to_string(slot) + "]",
                        "is bound to another action too; it reads as none");
                    action.keys[slot].reset();
                }
            }
            if (action.button && Taken(std::nullopt, action.button, action)) {
                m_log.Member("bindings." + action.action + ".gamepad",
                             "is bound to another action too; it reads as none");
                action.button.reset();
            }
        }
    }

    void ReadKeys(const Json& keys, const std::string& where, BoundAction& action) {
        if (!keys.is_array() || keys.size() > kKeySlots) {
            m_log.Member(where + "keys", "is not a list of at most " + std::to_string(kKeySlots) +
                                             " keys; it reads as " + Shown(KeysJson(action)));
            return;
        }
        std::array<std::optional<KeyCode>, kKeySlots> read{};
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            const Json& key = keys[slot];
            const auto named =
                key.is_string() ? Input::KeyFromName(key.get<std::string>()) : std::nullopt;
            if (key.is_null() || (named && !IsReservedKey(*named))) {
                read[slot] = named;
            } else {
                m_log.Member(where + "keys[" + std::to_string(slot) + "]",
                             "is not a key the game lets an action have; it reads as none");
            }
        }
        if (read[0] && read[0] == read[1]) {
            read[1].reset();
        }
        action.keys = read;
    }

    static Json KeysJson(const BoundAction& action) {
        Json keys = Json::array();
        for (const auto& key : action.keys) {
            keys.push_back(KeyJson(key));
        }
        return keys;
    }

    void ReadHints(const Json& json) {
        const Json* hints = Member(json, "hintsSeen");
        if (hints == nullptr) {
            return;
        }
        if (!hints->is_array()) {
            m_log.Member("hintsSeen", "is not a list of texts; it reads as []");
            return;
        }
        for (std::size_t i = 0; i < hints->size(); ++i) {
            const Json& hint = (*hints)[i];
            if (!hint.is_string() || hint.get<std::string>().empty()) {
                m_log.Member("hintsSeen[" + std::to_string(i) + "]",
                             "is not the name of a hint; it is left out");
                continue;
            }
            const std::string name = hint.get<std::string>();
            if (std::find(m_out.hintsSeen.begin(), m_out.hintsSeen.end(), name) ==
                m_out.hintsSeen.end()) {
                m_out.hintsSeen.push_back(name);
            }
        }
    }

    RepairLog m_log;
    Settings m_out;
};

}  // namespace

std::string_view WindowModeName(WindowMode mode) {
    return kModeNames[static_cast<std::size_t>(mode)];
}

std::optional<WindowMode> WindowModeFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kModeNames); ++i) {
        if (kModeNames[i] == name) {
            return static_cast<WindowMode>(i);
        }
    }
    return std::nullopt;
}

engine::ActionBinding BoundAction::binding() const {
    engine::ActionBinding bound;
    for (const auto& key : keys) {
        if (key) {
            bound.keys.push_back(*key);
        }
    }
    bound.button = button;
    return bound;
}

namespace {

std::string CaptionKey(std::string_view group, std::string_view name) {
    std::string key = std::string(group) + "." + std::string(name);
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

}  // namespace

std::string KeyCaption(std::optional<KeyCode> key) {
    return engine::Texts::Get(key ? CaptionKey("keys", Input::KeyName(*key)) : "controls.none");
}

std::string ButtonCaption(std::optional<GamepadButton> button) {
    return engine::Texts::Get(button ? CaptionKey("buttons", Input::GamepadButtonName(*button))
                                     : "controls.none");
}

bool IsReservedKey(KeyCode key) {
    return key == KeyCode::Escape;
}

bool IsReservedButton(GamepadButton button) {
    return button == GamepadButton::B || button == GamepadButton::Start;
}

Json SettingsToJson(const Settings& settings) {
    Json json = Json::object();
    Json window = Json::object();
    window["mode"] = std::string(WindowModeName(settings.windowMode));
    window["width"] = settings.resolution.x;
    window["height"] = settings.resolution.y;
    window["vsync"] = settings.vsync;
    json["window"] = std::move(window);
    json["uiScale"] = Number(settings.uiScale);
    json["camera"] = Json::object();
    json["camera"]["sensitivity"] = Number(settings.cameraSensitivity);
    json["camera"]["invert"] = settings.invertCamera;
    json["language"] = settings.language;
    Json bindings = Json::object();
    for (const BoundAction& action : settings.bindings) {
        Json keys = Json::array();
        for (const auto& key : action.keys) {
            keys.push_back(KeyJson(key));
        }
        bindings[action.action] = {{"keys", std::move(keys)},
                                   {"gamepad", ButtonJson(action.button)}};
    }
    json["bindings"] = std::move(bindings);
    json["hintsSeen"] = settings.hintsSeen;
    return json;
}

Settings SettingsFromJson(const Json& json, const Settings& defaults, std::string_view source,
                          bool* repaired) {
    Reader reader(defaults, source);
    Settings settings = reader.Read(json);
    if (repaired != nullptr) {
        *repaired = reader.repaired();
    }
    return settings;
}

std::filesystem::path SettingsStore::File(const std::filesystem::path& folder) {
    return folder / "settings.json";
}

std::filesystem::path SettingsStore::OldWindowFile(const std::filesystem::path& folder) {
    return folder / "window.json";
}

void SettingsStore::Load(const std::filesystem::path& folder, Settings defaults) {
    m_file = File(folder);
    m_defaults = std::move(defaults);
    m_values = m_defaults;
    m_unsaved = false;
    m_keepAsideAs.clear();
    if (!engine::storage::FileExists(m_file)) {
        if (auto window = engine::platform::LoadWindowPlacement(OldWindowFile(folder))) {
            m_values.resolution = {window->width, window->height};
            m_values.windowMode =
                window->fullscreen ? WindowMode::Borderless : WindowMode::Windowed;
        }
        return;
    }
    std::string error;
    std::optional<Json> json;
    if (const auto text = engine::storage::ReadFile(m_file, &error)) {
        json = engine::storage::ParseJson(*text, &error);
        if (json && !json->is_object()) {
            error = "the settings are not a JSON object";
            json.reset();
        }
    }
    if (!json) {
        engine::storage::Quarantine(m_file, error);
        return;
    }
    bool repaired = false;
    m_values = SettingsFromJson(*json, m_defaults, m_file.string(), &repaired);
    m_keepAsideAs = repaired ? "before-repair" : "";
}

bool SettingsStore::Store() {
    m_unsaved = true;
    return Flush();
}

bool SettingsStore::Flush() {
    if (!m_unsaved || m_file.empty()) {
        return !m_unsaved;
    }
    const std::string bytes = engine::storage::WritePrettyJson(SettingsToJson(m_values)) + "\n";
    if (!m_keepAsideAs.empty()) {
        if (!engine::storage::KeepAsideBeforeReplacing(m_file, bytes, m_keepAsideAs,
                                                       "was read with repairs")) {
            return false;
        }
        m_keepAsideAs.clear();
    }
    if (!engine::storage::WriteFileAtomically(m_file, bytes)) {
        return false;
    }
    m_unsaved = false;
    return true;
}

bool SettingsStore::SetWindowMode(WindowMode mode) {
    m_values.windowMode = mode;
    return Store();
}

bool SettingsStore::SetResolution(glm::ivec2 size) {
    m_values.resolution = glm::clamp(size, glm::ivec2(SettingsLimits::kSmallestSide),
                                     glm::ivec2(SettingsLimits::kLargestSide));
    return Store();
}

bool SettingsStore::SetVsync(bool on) {
    m_values.vsync = on;
    return Store();
}

bool SettingsStore::SetUiScale(float scale) {
    m_values.uiScale = std::isfinite(scale) ? std::clamp(scale, SettingsLimits::kLeastUiScale,
                                                         SettingsLimits::kMostUiScale)
                                            : 1.0f;
    return Store();
}

bool SettingsStore::SetCameraSensitivity(float sensitivity) {
    m_values.cameraSensitivity = std::isfinite(sensitivity)
                                     ? std::clamp(sensitivity, SettingsLimits::kLeastSensitivity,
                                                  SettingsLimits::kMostSensitivity)
                                     : 1.0f;
    return Store();
}

bool SettingsStore::SetInvertCamera(bool on) {
    m_values.invertCamera = on;
    return Store();
}

bool SettingsStore::SetLanguage(std::string code) {
    m_values.language = std::move(code);
    return Store();
}

bool SettingsStore::KeepWindow(glm::ivec2 size, std::optional<WindowMode> mode) {
    Settings kept = m_values;
    if (mode) {
        kept.windowMode = *mode;
    }
    if (kept.windowMode == WindowMode::Windowed) {
        kept.resolution = glm::clamp(size, glm::ivec2(SettingsLimits::kSmallestSide),
                                     glm::ivec2(SettingsLimits::kLargestSide));
    }
    if (kept == m_values) {
        return Flush();
    }
    m_values = std::move(kept);
    return Store();
}

BoundAction* SettingsStore::Find(std::string_view action) {
    for (BoundAction& bound : m_values.bindings) {
        if (bound.action == action) {
            return &bound;
        }
    }
    return nullptr;
}

const BoundAction* SettingsStore::Binding(std::string_view action) const {
    return const_cast<SettingsStore*>(this)->Find(action);
}

std::optional<BindingRefusal> SettingsStore::BindKey(std::string_view action, std::size_t slot,
                                                     std::optional<KeyCode> key) {
    BoundAction* bound = Find(action);
    if (bound == nullptr || slot >= kKeySlots) {
        engine::Debug::LogError("no key slot " + std::to_string(slot) + " for the action \"" +
                                std::string(action) + "\"");
        return BindingRefusal{};
    }
    if (key && IsReservedKey(*key)) {
        return BindingRefusal{};
    }
    if (key) {
        for (const BoundAction& other : m_values.bindings) {
            if (&other != bound &&
                std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end()) {
                return BindingRefusal{other.action};
            }
        }
        // The same key in the action's other slot moves here.
        for (auto& held : bound->keys) {
            if (held == key) {
                held.reset();
            }
        }
    }
    bound->keys[slot] = key;
    Store();
    ApplyBindings();
    return std::nullopt;
}

std::optional<BindingRefusal> SettingsStore::BindButton(std::string_view action,
                                                        std::optional<GamepadButton> button) {
    BoundAction* bound = Find(action);
    if (bound == nullptr) {
        engine::Debug::LogError("no gamepad binding for the action \"" + std::string(action) +
                                "\"");
        return BindingRefusal{};
    }
    if (button && IsReservedButton(*button)) {
        return BindingRefusal{};
    }
    if (button) {
        for (const BoundAction& other : m_values.bindings) {
            if (&other != bound && other.button == button) {
                return BindingRefusal{other.action};
            }
        }
    }
    bound->button = button;
    Store();
    ApplyBindings();
    return std::nullopt;
}

bool SettingsStore::ResetBindings() {
    m_values.bindings = m_defaults.bindings;
    const bool stored = Store();
    ApplyBindings();
    return stored;
}

void SettingsStore::ApplyBindings() const {
    if (!engine::Engine::Exists()) {
        return;  // nothing reads input yet; the start applies them
    }
    for (const BoundAction& action : m_values.bindings) {
        Input::SetActionBinding(action.action, action.binding());
    }
}

bool SettingsStore::HintSeen(std::string_view hint) const {
    return std::find(m_values.hintsSeen.begin(), m_values.hintsSeen.end(), hint) !=
           m_values.hintsSeen.end();
}

bool SettingsStore::MarkHintSeen(std::string_view hint) {
    if (hint.empty() || HintSeen(hint)) {
        return Flush();
    }
    m_values.hintsSeen.emplace_back(hint);
    return Store();
}

void SettingsStore::Use(SettingsStore* store) {
    g_current = store;
}

SettingsStore* SettingsStore::Current() {
    return g_current;
}

}  // namespace game
