#pragma once
// The libraries the engine runs on, with the versions loaded at run time where a library tells
// them (SDL, SDL_mixer, SQLite) and built against where it does not (Bullet):
// "SDL 2.26.5, SDL_mixer 2.6.3, Bullet 3.24, SQLite 3.40.1".

#include <string>

namespace engine::platform {

std::string LibraryVersions();

}  // namespace engine::platform
