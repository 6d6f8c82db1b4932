// settings.json is the player's to edit. Any JSON must read into settings within their limits
// and free of binding conflicts, and those settings must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/embedded_content.h"
#include "content/options_loader.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "game/state/settings_store.h"

namespace {

game::Settings g_defaults;

bool FreeOfConflicts(const game::Settings& settings) {
    for (std::size_t a = 0; a < settings.bindings.size(); ++a) {
        for (std::size_t b = a + 1; b < settings.bindings.size(); ++b) {
            const auto& first = settings.bindings[a];
            const auto& second = settings.bindings[b];
            if (first.button && first.button == second.button) {
                return false;
            }
            for (const auto& key : first.keys) {
                for (const auto& other : second.keys) {
                    if (key && key == other) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    content::OptionsContent options;
    if (content::LoadOptions(*content::EmbeddedText("options.json"), "options.json", options)) {
        std::abort();
    }
    g_defaults = options.defaults;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = engine::storage::ParseJson(text, &error);
    if (!value) {
        return 0;
    }
    const game::Settings settings = game::SettingsFromJson(*value, g_defaults, "fuzz", nullptr);
    if (settings.uiScale < game::SettingsLimits::kLeastUiScale ||
        settings.uiScale > game::SettingsLimits::kMostUiScale || !FreeOfConflicts(settings)) {
        std::abort();
    }
    const auto written = engine::storage::ParseJson(
        engine::storage::WritePrettyJson(game::SettingsToJson(settings)), &error);
    bool repaired = true;
    if (!written ||
        !(game::SettingsFromJson(*written, g_defaults, "fuzz", &repaired) == settings) ||
        repaired) {
        std::abort();
    }
    return 0;
}
