#include "content/content_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/embedded_content.h"
#include "engine/storage/atomic_file.h"

namespace content {
namespace {

std::optional<ContentFile> BuiltInContentFile(const std::string& name) {
    const auto text = EmbeddedText(name);
    if (!text) {
        return std::nullopt;
    }
    return ContentFile{"content/" + name, std::string(*text)};
}

}  // namespace

std::optional<ContentFile> ReadContentFile(const std::string& name, std::string* error) {
    const char* folder = std::getenv("KESTROVA_CONTENT_DIR");
    if (folder != nullptr && *folder != '\0') {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code ignored;
        // Anything standing there is the player's, even a link that leads nowhere: that is
        // reported rather than passed over for the built-in file.
        if (std::filesystem::symlink_status(path, ignored).type() !=
            std::filesystem::file_type::not_found) {
            // A player's content may be put together from links to files kept elsewhere.
            auto text = engine::storage::ReadFile(path, error, engine::storage::LinkRule::Follow);
            if (!text) {
                *error = "KESTROVA_CONTENT_DIR: " + *error;
                return std::nullopt;
            }
            return ContentFile{path.string(), std::move(*text)};
        }
    }
    if (auto file = BuiltInContentFile(name)) {
        return file;
    }
    *error = "content/" + name + ": no such content file";
    return std::nullopt;
}

}  // namespace content
