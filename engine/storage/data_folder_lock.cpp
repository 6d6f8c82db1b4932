#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/assert.h"
#include "engine/storage/data_folder.h"

namespace engine::storage {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string* error, LockRefusal* why) {
    KESTROVA_ASSERT(error != nullptr, "DataFolderLock::Acquire needs somewhere to put its error");
    LockRefusal ignored{};
    LockRefusal& refusal = why != nullptr ? *why : ignored;
    refusal = LockRefusal::LockFileUnusable;
    const std::filesystem::path lockFile = File(folder);
    // Not through a link (a dangling one would create its target wherever it points), and not
    // waiting on a pipe.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    auto unusable = [&](int cause) {
        if (auto odd = OddEntry(lockFile)) {
            *error = "the lock file " + lockFile.string() + " is " + *odd;
        } else {
            *error = "cannot open the lock file " + lockFile.string() + ": " + std::strerror(cause);
        }
        return std::nullopt;
    };
    if (fd < 0) {
        return unusable(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int cause = errno;
        ::close(fd);
        return unusable(cause);
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int cause = errno;
        if (cause == EINTR) {
            continue;
        }
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            refusal = LockRefusal::HeldByAnotherGame;
            *error = "another Kestrova is running with data folder " + folder.string();
        } else {
            *error = "cannot lock " + lockFile.string() + ": " + std::strerror(cause);
        }
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

std::filesystem::path DataFolderLock::File(const std::filesystem::path& folder) {
    return folder / "kestrova.lock";
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

}  // namespace engine::storage
