#pragma once
// What `kestrova --version` tells: the build, the content it plays and the libraries it runs on.

#include <string>
#include <string_view>

namespace app {

std::string_view ProjectVersion();  // CMake's project version, "0.1.0"
// The commit the build was made from ("683c2daae8e9", with "-dirty" when the checkout had
// changes); empty for a build made outside a git checkout.
std::string_view BuildCommit();
// The version and commit as one word, which a recording carries: "0.1.0+683c2daae8e9".
std::string BuildVersion();

// Three lines:
//   kestrova 0.1.0 (commit 683c2daae8e9)
//   content 1f0c9d3a5be27c44 (built in)
//   SDL 2.26.5, SDL_mixer 2.6.3, Bullet 3.24, SQLite 3.40.1
std::string VersionReport();

}  // namespace app
