#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine::storage {

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// "/a/b/" and "/a/b" are the same folder, but "/a/b/" + "/saveload.json" is not
// the path the game means to write.
std::filesystem::path WithoutTrailingSlash(std::string text) {
    // The root folder "/" keeps its one slash, since cutting it would leave an empty path; "/a//"
    // becomes "/a".
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return std::filesystem::path(std::move(text));
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::string>& cliValue,
    const std::optional<std::filesystem::path>& platformFolder) {
    if (cliValue && !cliValue->empty()) {
        return WithoutTrailingSlash(*cliValue);
    }
    if (auto value = NonEmptyEnv("KESTROVA_DATA_DIR")) {
        return WithoutTrailingSlash(*value);
    }
    if (platformFolder && !platformFolder->empty()) {
        return WithoutTrailingSlash(platformFolder->lexically_normal().string());
    }
    Debug::LogError(
        "no data folder: give --data-dir, or set KESTROVA_DATA_DIR, XDG_DATA_HOME or HOME");
    return std::nullopt;
}

bool CreateDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogError("cannot create folder " + folder.string() + ": " + error.message());
        return false;
    }
    // Looked at again because create_directories may report no error when the path already exists
    // as a plain file.
    if (!DirectoryExists(folder)) {
        Debug::LogError("cannot create folder " + folder.string() + ": a file is in the way");
        return false;
    }
    return true;
}

std::optional<std::string> AccessProblem(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const bool folder = S_ISDIR(info.st_mode);
    const int needed = R_OK | W_OK | (folder ? X_OK : 0);
    // AT_EACCESS asks about the effective user, the one open() is judged by; plain access() asks
    // about the real one.
    if (::faccessat(AT_FDCWD, path.c_str(), needed, AT_EACCESS) == 0) {
        return std::nullopt;
    }
    std::string mode;
    // Bit 8 is the owner's r and bit 0 the others' x, so mode 0640 gives "rw-r-----".
    for (int bit = 8; bit >= 0; --bit) {
        mode += (info.st_mode & (1u << bit)) != 0 ? "rwx"[(8 - bit) % 3] : '-';
    }
    return std::string("no permission to ") +
           (folder ? "make and change files in the folder " : "read and write ") + path.string() +
           " (its mode is " + mode + ", owner " + std::to_string(info.st_uid) + ")";
}

bool FileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool DirectoryExists(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::string> OddEntry(const std::filesystem::path& path, EntryKind kind) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    switch (info.st_mode & S_IFMT) {
        case S_IFREG:
            return kind == EntryKind::File ? std::nullopt : std::optional<std::string>("a file");
        case S_IFDIR:
            return kind == EntryKind::Folder ? std::nullopt
                                             : std::optional<std::string>("a directory");
        case S_IFLNK: {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(path, error);
            return error ? "a symbolic link" : "a symbolic link to " + target.string();
        }
        case S_IFIFO:
            return "a named pipe";
        case S_IFSOCK:
            return "a socket";
        case S_IFCHR:
        case S_IFBLK:
            return "a device";
        default:
            return "neither a file nor a folder";
    }
}

}  // namespace engine::storage
