#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine::storage {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    // close() can report a late write error (network file systems); it must
    // count as a failed save.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

std::string ErrnoText() {
    return std::strerror(errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // Hidden, and named after the target, so a leftover of a killed process
    // shows what it was.
    std::string temporary =
        (FolderOf(file) / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("cannot save " + file.string() +
                        ": cannot create a temporary file: " + ErrnoText());
        return false;
    }
    FileDescriptor output(fd);
    // mkostemp creates the file private to its owner; saves are ordinary files.
    ::fchmod(output.get(), 0644);
    auto fail = [&](std::string_view step) {
        std::string cause = ErrnoText();
        ::unlink(temporary.c_str());
        Debug::LogError("cannot save " + file.string() + ": " + std::string(step) +
                        " failed: " + cause + "; the previous file is kept");
        return false;
    };
    if (!WriteAll(output.get(), bytes)) {
        return fail("write");
    }
    if (::fsync(output.get()) != 0) {
        return fail("fsync");
    }
    if (!output.Close()) {
        return fail("close");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return fail("rename");
    }
    // The new content is in place; only the folder entry's durability is left.
    if (!SyncFolder(FolderOf(file))) {
        Debug::LogError("cannot save " + file.string() +
                        ": fsync of the folder failed: " + ErrnoText());
        return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error) {
    KESTROVA_ASSERT(error != nullptr, "ReadFile needs somewhere to put its error");
    FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
        *error = "cannot open " + file.string() + ": " + ErrnoText();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(input.get(), &info) != 0) {
        *error = "cannot read " + file.string() + ": " + ErrnoText();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = "cannot read " + file.string() + ": not a regular file";
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(input.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            *error = "cannot read " + file.string() + ": " + ErrnoText();
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace engine::storage
