#pragma once
// The player's settings beyond the preference keys: the window, the UI scale, the camera,
// the key and gamepad bindings, the language and the tutorial hints already shown. They live
// in settings.json in the data folder, written atomically at every change like the other
// saves, and applied at start.
//
// A settings.json that cannot be read or parsed is set aside (NAME.corrupt-<time>) and the
// settings start from their defaults; one read with repairs (a member of the wrong type or out
// of range, an unknown binding, a key bound twice) warns once per repair, and the file as it
// was is kept aside (NAME.before-repair-<time>) before it is first written over. A member that
// is missing reads as its default and is no repair: older versions wrote fewer.
//
// Until settings.json exists, the window's size as older versions kept it (window.json) is
// read in its place; from the first save on only settings.json counts.
//
// A setting whose write failed stays changed in the run, is reported to the StorageStatus and
// is written again with the next change and at the quit.

#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/platform_module.h"
#include "engine/storage/json.h"

namespace game {

using WindowMode = engine::platform::WindowMode;
std::string_view WindowModeName(WindowMode mode);  // "windowed", "fullscreen", "borderless"
std::optional<WindowMode> WindowModeFromName(std::string_view name);

// One action of the game and what it is bound to: up to kKeySlots keys (a slot may be empty)
// and one gamepad button (or none).
inline constexpr std::size_t kKeySlots = 2;
struct BoundAction {
    std::string action;  // "forward", "attack", "skill1", ...
    std::array<std::optional<engine::KeyCode>, kKeySlots> keys{};
    std::optional<engine::GamepadButton> button;
    bool operator==(const BoundAction&) const = default;
    engine::ActionBinding binding() const;
};

struct Settings {
    WindowMode windowMode = WindowMode::Windowed;
    glm::ivec2 resolution{1280, 720};  // the window's size; the display mode in full screen
    bool vsync = true;
    float uiScale = 1.0f;            // on top of the canvas's own scaling
    float cameraSensitivity = 1.0f;  // times the camera's turning speed
    bool invertCamera = false;       // the camera's up and down turned round
    std::string language = "en";
    std::vector<BoundAction> bindings;  // every action, in the order the content lists them
    std::vector<std::string> hintsSeen;
    bool operator==(const Settings&) const = default;
};

// The values a stored setting may take; anything outside reads as a repair.
struct SettingsLimits {
    static constexpr int kSmallestSide = 160;
    static constexpr int kLargestSide = 16384;
    static constexpr float kLeastUiScale = 0.5f;
    static constexpr float kMostUiScale = 2.0f;
    static constexpr float kLeastSensitivity = 0.1f;
    static constexpr float kMostSensitivity = 5.0f;
};

// Why a binding was refused: the key or button already belongs to another action (named), or
// is kept for the game itself (the back key).
struct BindingRefusal {
    std::string action;  // the action holding it; empty when the key is reserved
};

class SettingsStore {
public:
    static std::filesystem::path File(const std::filesystem::path& folder);  // settings.json
    static std::filesystem::path OldWindowFile(const std::filesystem::path& folder);

    // Reads the folder's settings over `defaults` (which name every action and its default
    // binding). A missing file is no fault; a damaged one is set aside.
    void Load(const std::filesystem::path& folder, Settings defaults);

    const Settings& values() const { return m_values; }
    const Settings& defaults() const { return m_defaults; }

    // Each setter stores the change at once (false when the write failed; the value holds in
    // the run and is written again later). A value out of its limits is clamped.
    bool SetWindowMode(WindowMode mode);
    bool SetResolution(glm::ivec2 size);
    bool SetVsync(bool on);
    bool SetUiScale(float scale);
    bool SetCameraSensitivity(float sensitivity);
    bool SetInvertCamera(bool on);
    bool SetLanguage(std::string code);

    // The window as it was left: its size (when windowed) and whether it was full screen,
    // stored only when it differs from what is stored.
    bool KeepWindow(glm::ivec2 size, std::optional<WindowMode> mode);

    // Binds a key to a slot of the action (nullopt clears the slot). A key another action
    // holds, or the back key, is refused and nothing changes. Binding the key already in
    // the other slot of the same action moves it.
    std::optional<BindingRefusal> BindKey(std::string_view action, std::size_t slot,
                                          std::optional<engine::KeyCode> key);
    std::optional<BindingRefusal> BindButton(std::string_view action,
                                             std::optional<engine::GamepadButton> button);
    bool ResetBindings();  // every action back to its default keys and button
    const BoundAction* Binding(std::string_view action) const;
    // Installs every binding in the current engine's input (none: nothing to do).
    void ApplyBindings() const;

    // Tutorial hints already shown, by the hint's name; each is kept once.
    bool HintSeen(std::string_view hint) const;
    bool MarkHintSeen(std::string_view hint);

    // Writes the settings when they differ from the file (a change whose write failed, the
    // window's last size). True when the file holds them.
    bool Flush();
    bool unsaved() const { return m_unsaved; }

    // The store the running game uses; null in tests of single components that set none.
    static void Use(SettingsStore* store);
    static SettingsStore* Current();

private:
    bool Store();
    BoundAction* Find(std::string_view action);

    std::filesystem::path m_file;
    Settings m_defaults;
    Settings m_values;
    bool m_unsaved = false;
    std::string m_keepAsideAs;  // "before-repair" until the first write over a repaired file
};

// The settings as JSON, members in the file's order; and read back with repairs logged
// against `source`. Public for the state report and the tests.
engine::storage::Json SettingsToJson(const Settings& settings);
Settings SettingsFromJson(const engine::storage::Json& json, const Settings& defaults,
                          std::string_view source, bool* repaired);

// What the player reads for a key or a gamepad button (texts "keys.<name>" and
// "buttons.<name>", blanks as "_"), and for none ("controls.none").
std::string KeyCaption(std::optional<engine::KeyCode> key);
std::string ButtonCaption(std::optional<engine::GamepadButton> button);

// The back key is the game's own: no action may take it.
bool IsReservedKey(engine::KeyCode key);
bool IsReservedButton(engine::GamepadButton button);

}  // namespace game
