#pragma once
// Stored data that cannot be read is moved aside, never deleted and never
// silently overwritten: the player (or a bug report) can still recover it,
// and the game goes on as if the file were missing.

#include <filesystem>
#include <string_view>

namespace engine::storage {

// Renames the file to "<name>.corrupt-<UTC time>" in the same folder, for
// example "saveload.json.corrupt-20261223T041500Z" ("-2", "-3", ... are added
// when that name is taken), and logs one error line naming the file, the
// reason and the new name. Returns the new path, or an empty path when the
// file could not be moved (the error line says so).
std::filesystem::path Quarantine(const std::filesystem::path& file, std::string_view reason);

}  // namespace engine::storage
