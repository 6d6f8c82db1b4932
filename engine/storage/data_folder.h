#pragma once
// Where the game keeps its files, and the few file-system questions the game
// asks about them. The game builds its paths by appending literals such as
// "/saveload.json" to the folder's text, so the folder never ends in a slash.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::storage {

// The first of: the --data-dir value, $KESTROVA_DATA_DIR, the platform's folder for the
// app (engine/platform/app_data_folder.h: XDG on a desktop, the app's internal storage on
// Android). Empty values count as unset. The folder is not created here. Nothing usable is
// an error line and nullopt.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::string>& cliValue,
    const std::optional<std::filesystem::path>& platformFolder);

// Creates the folder and its missing parents; an error line and false when it
// cannot (a file in the way, no permission).
bool CreateDirectories(const std::filesystem::path& folder);

// Why this process may not read and write `path`, naming it and its
// permissions, e.g. "no permission to read and write /p/saveload.json (its mode
// is r--------, owner 1000)"; nullopt when it may, or when there is nothing
// there. A folder must also allow entering it and making files in it.
std::optional<std::string> AccessProblem(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& file);         // a regular file (or a link to one)
bool DirectoryExists(const std::filesystem::path& folder);  // a directory (or a link to one)

enum class EntryKind { File, Folder };

// What stands at `path` when it is not a file (a folder, for EntryKind::Folder) of its own: "a
// named pipe", "a socket", "a device", "a symbolic link to /dev/zero", "a directory", "a file".
// Nullopt when it is one, or when nothing is there. A link is looked at, never followed: the
// game keeps its saves where it can see them, and writes nothing through a link.
std::optional<std::string> OddEntry(const std::filesystem::path& path,
                                    EntryKind kind = EntryKind::File);

}  // namespace engine::storage
