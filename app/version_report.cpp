#include <cstdlib>

#include "app/build_info.h"
#include "content/game_content.h"
#include "engine/platform/library_versions.h"

namespace app {

std::string BuildVersion() {
    std::string version(ProjectVersion());
    if (!BuildCommit().empty()) {
        version += "+" + std::string(BuildCommit());
    }
    return version;
}

std::string VersionReport() {
    std::string report = "kestrova " + std::string(ProjectVersion());
    if (!BuildCommit().empty()) {
        report += " (commit " + std::string(BuildCommit()) + ")";
    }
    std::string error;
    const char* folder = std::getenv("KESTROVA_CONTENT_DIR");
    const bool builtIn = folder == nullptr || *folder == '\0';
    if (const auto hash = content::ContentHash(&error)) {
        report += "\ncontent " + *hash +
                  (builtIn ? " (built in)" : " (KESTROVA_CONTENT_DIR " + std::string(folder) + ")");
    } else {
        report += "\ncontent unreadable: " + error;
    }
    return report + "\n" + engine::platform::LibraryVersions() + "\n";
}

}  // namespace app
