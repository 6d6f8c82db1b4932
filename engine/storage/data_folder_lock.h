#pragma once
// One game per data folder. Two games writing the same preference store and
// files would overwrite each other's saves, so the second one must not start.
//
// The lock is an flock on "kestrova.lock" inside the folder. The kernel drops
// it when the process ends in any way (crash, kill -9), so a stale lock never
// keeps the player out.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::storage {

enum class LockRefusal {
    HeldByAnotherGame,
    LockFileUnusable,  // not a file, no permission, ...: the error says what is wrong
};

class DataFolderLock {
public:
    // The lock, or nullopt with *error (error must not be null) set, e.g. "another Kestrova is
    // running with data folder /home/p/.local/share/kestrova", and *why when given. The folder
    // must exist. Nothing in the folder is changed when the lock is refused.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string* error, LockRefusal* why = nullptr);
    static std::filesystem::path File(const std::filesystem::path& folder);  // the lock file

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();  // releases the lock

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace engine::storage
