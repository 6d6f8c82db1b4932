#include "engine/platform/app_data_folder.h"

#include <cstdlib>
#include <string>

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace engine::platform {
namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

std::optional<std::filesystem::path> AppDataFolder(std::string_view appName) {
#if defined(__ANDROID__)
    (void)appName;  // the storage is the app's own already
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (internal == nullptr || *internal == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(internal);
#else
    if (auto value = NonEmptyEnv("XDG_DATA_HOME")) {
        return std::filesystem::path(*value) / appName;
    }
    if (auto value = NonEmptyEnv("HOME")) {
        return std::filesystem::path(*value) / ".local/share" / appName;
    }
    return std::nullopt;
#endif
}

}  // namespace engine::platform
