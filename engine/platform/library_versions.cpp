#include "engine/platform/library_versions.h"

#include <LinearMath/btScalar.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <sqlite3.h>

namespace engine::platform {
namespace {

std::string Dotted(const SDL_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

}  // namespace

std::string LibraryVersions() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const int bullet = btGetVersion();
    return "SDL " + Dotted(sdl) + ", SDL_mixer " + Dotted(*Mix_Linked_Version()) + ", Bullet " +
           std::to_string(bullet / 100) + "." + std::to_string(bullet % 100) + ", SQLite " +
           sqlite3_libversion();
}

}  // namespace engine::platform
