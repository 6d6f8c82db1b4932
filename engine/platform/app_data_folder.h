#pragma once
// Where the platform keeps an app's own files when the player names no folder: on Android
// the app's internal storage (private to it, kept until it is uninstalled), on a desktop the
// XDG data folder, $XDG_DATA_HOME/NAME, else ~/.local/share/NAME. Empty variables count as
// unset. Nullopt when the platform gives none (no HOME either).

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::platform {

std::optional<std::filesystem::path> AppDataFolder(std::string_view appName);

}  // namespace engine::platform
