#include "app/state_checkpoint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "app/state_report.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/platform_module.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/fingerprint.h"
#include "engine/storage/json.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::storage::Fingerprint;

// Set aside with the time in their names, or written half: never a save of their own.
constexpr std::string_view kNotSaves[] = {".corrupt-", ".before-reset-", ".before-repair-",
                                          ".tmp-"};

bool IsSave(const fs::path& relative) {
    const std::string name = relative.filename().string();
    const std::string first = relative.begin()->string();
    if (first == "replays" || name == "kestrova.lock" || name.ends_with(kRecordingExtension) ||
        (name.starts_with("kestrova.") && name.ends_with(".log"))) {
        return false;
    }
    return std::none_of(std::begin(kNotSaves), std::end(kNotSaves), [&](std::string_view mark) {
        return name.find(mark) != std::string::npos;
    });
}

// Relative paths with "/", sorted, of the regular files under `folder` that are saves.
std::vector<fs::path> SavePaths(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code fault;
    for (fs::recursive_directory_iterator walk(folder, fault), end; !fault && walk != end;
         walk.increment(fault)) {
        const fs::path relative = walk->path().lexically_relative(folder);
        if (walk->is_regular_file(fault) && !walk->is_symlink(fault) && IsSave(relative)) {
            paths.push_back(relative);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// By its bits: a difference in the last one counts.
void AddFloat(Fingerprint& print, float value) {
    print.AddPart(std::to_string(std::bit_cast<std::uint32_t>(value)));
}

}  // namespace

Json StateCheckpoint() {
    Json check = Json::object();
    const Json report = StateReport();
    for (const auto& [part, value] : report.items()) {
        if (part != "ok") {
            check[part] =
                Fingerprint().Add(value.dump(-1, ' ', false, Json::error_handler_t::replace)).hex();
        }
    }
    check["random"] = Fingerprint().AddPart(std::to_string(engine::Random::Peek())).hex();
    return check;
}

std::string InputFingerprint() {
    using engine::Input;
    std::string states;
    const auto bit = [&states](bool on) { states += on ? '1' : '0'; };
    for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        bit(Input::GetKey(key));
        bit(Input::GetKeyDown(key));
        bit(Input::GetKeyUp(key));
    }
    for (int b = 0; b < 3; ++b) {
        bit(Input::GetMouseButton(b));
        bit(Input::GetMouseButtonDown(b));
        bit(Input::GetMouseButtonUp(b));
    }
    bit(Input::gamepadConnected());
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        const auto button = static_cast<engine::GamepadButton>(b);
        bit(Input::GetGamepadButton(button));
        bit(Input::GetGamepadButtonDown(button));
        bit(Input::GetGamepadButtonUp(button));
    }
    Fingerprint print;
    print.AddPart(states);
    AddFloat(print, Input::mousePosition().x);
    AddFloat(print, Input::mousePosition().y);
    AddFloat(print, Input::mouseScrollDelta().x);
    AddFloat(print, Input::mouseScrollDelta().y);
    for (int t = 0; t < Input::touchCount(); ++t) {
        const engine::Touch touch = Input::GetTouch(t);
        print.AddPart(std::to_string(touch.fingerId) + " " +
                      std::to_string(static_cast<int>(touch.phase)));
        AddFloat(print, touch.position.x);
        AddFloat(print, touch.position.y);
        AddFloat(print, touch.deltaPosition.x);
        AddFloat(print, touch.deltaPosition.y);
    }
    for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a) {
        AddFloat(print, Input::GetGamepadAxis(static_cast<engine::GamepadAxis>(a)));
    }
    // What the platform reports beside the input: the camera turns by them.
    if (auto* platform = engine::Engine::Current().GetModule<engine::platform::PlatformModule>()) {
        AddFloat(print, platform->pointerDelta().x);
        AddFloat(print, platform->pointerDelta().y);
        AddFloat(print, platform->wheelDelta());
    }
    return print.hex();
}

std::vector<SaveFile> ReadSaves(const fs::path& folder) {
    std::vector<SaveFile> saves;
    for (const fs::path& relative : SavePaths(folder)) {
        std::string error;
        if (auto bytes = engine::storage::ReadFile(folder / relative, &error)) {
            saves.push_back({relative.generic_string(), std::move(*bytes)});
        }
    }
    return saves;
}

Json SavedFiles(const fs::path& folder) {
    Json files = Json::object();
    for (const SaveFile& save : ReadSaves(folder)) {
        if (save.file == "window.json") {
            continue;
        }
        std::string bytes = save.bytes;
        // The window as the person watching left it is no part of the run: a replay's window
        // keeps the recorded size and remembers nothing.
        if (save.file == "settings.json") {
            std::string unused;
            if (auto settings = engine::storage::ParseJson(bytes, &unused);
                settings && settings->is_object()) {
                settings->erase("window");
                bytes = engine::storage::WriteSingleLineJson(*settings);
            }
        }
        files[save.file] = Fingerprint().Add(bytes).hex();
    }
    return files;
}

}  // namespace app
