#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file_local.h"
#include "engine/storage/crash_point.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/storage_status.h"

namespace engine::storage {

namespace {

// Sole owner of a descriptor, closed on every way out of a scope. It cannot be copied, as two
// owners would close the same number twice; a negative value means there is nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            AtomicFileCalls().close(m_fd);
        }
    }
    int get() const { return m_fd; }
    // close() can report a late write error (network file systems); it must
    // count as a failed save.
    bool Close() { return AtomicFileCalls().close(std::exchange(m_fd, -1)) == 0; }

private:
    // Becomes -1 in Close even when closing fails, so the destructor cannot close a number that
    // may since have been given to another file.
    int m_fd;
};

// Must run before any other call that could overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// A bare name such as "save.dat" has an empty parent path, which cannot be opened; "." stands for
// the same folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// write may accept only part of the data: if it takes 6 of 10 bytes, the view shrinks to the last
// 4 and the loop goes on. An interrupted call wrote nothing and is repeated unchanged.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = AtomicFileCalls().write(fd, bytes.data(), bytes.size());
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

// A rename changes the folder, not the file, so it needs an fsync of its own to survive a power
// loss.
bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && AtomicFileCalls().fsync(fd.get()) == 0;
}

// Returns false so that callers can report and leave in one statement.
bool Failed(const std::filesystem::path& file, const std::string& cause, const std::string& line) {
    Debug::LogError(line);
    StorageStatus::ReportFailed(file.string(), cause, line);
    return false;
}

// A temporary file's name: a dot, the saved file's name, the marker, and the six random
// characters mkostemp puts in place of its pattern's last six.
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kRandomCharacters = 6;

// In ".save.dat.tmp-a1B2c3" the marker starts at 9 and 11 characters remain, 5 for the marker and
// 6 random. Searching from the end copes with a saved name that itself contains the marker; marker
// > 1 demands at least one character of that name.
bool IsTemporaryName(const std::string& name) {
    const std::size_t marker = name.rfind(kTemporaryMarker);
    return name.size() > 1 && name[0] == '.' && marker != std::string::npos && marker > 1 &&
           name.size() - marker == kTemporaryMarker.size() + kRandomCharacters;
}

}  // namespace

FileSystemCalls SystemFileCalls() {
    return {::write, ::fsync, ::close, ::rename};
}

FileSystemCalls& AtomicFileCalls() {
    static FileSystemCalls calls = SystemFileCalls();
    return calls;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // The rename would replace a link or a pipe with a file: the player's link would be gone and
    // the save would no longer be where the link pointed.
    if (auto odd = OddEntry(file)) {
        const std::string cause = "it is " + *odd + ", not a file";
        return Failed(file, cause,
                      "cannot save " + file.string() + ": " + cause + "; it is left as it is");
    }
    // Hidden, and named after the target, so a leftover of a killed process
    // shows what it was.
    std::string temporary =
        (FolderOf(file) / ("." + file.filename().string() + std::string(kTemporaryMarker) +
                           std::string(kRandomCharacters, 'X')))
            .string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const std::string cause = ErrnoText();
        return Failed(
            file, cause,
            "cannot save " + file.string() + ": cannot create a temporary file: " + cause);
    }
    FileDescriptor output(fd);
    // mkostemp creates the file private to its owner; saves are ordinary files.
    ::fchmod(output.get(), 0644);
    auto fail = [&](std::string_view step) {
        std::string cause = ErrnoText();
        ::unlink(temporary.c_str());
        return Failed(file, cause,
                      "cannot save " + file.string() + ": " + std::string(step) +
                          " failed: " + cause + "; the previous file is kept");
    };
    if (!WriteAll(output.get(), bytes)) {
        return fail("write");
    }
    if (AtomicFileCalls().fsync(output.get()) != 0) {
        return fail("fsync");
    }
    if (!output.Close()) {
        return fail("close");
    }
    if (AtomicFileCalls().rename(temporary.c_str(), file.c_str()) != 0) {
        return fail("rename");
    }
    // The new content is in place; only the folder entry's durability is left.
    if (!SyncFolder(FolderOf(file))) {
        const std::string cause = ErrnoText();
        return Failed(file, cause,
                      "cannot save " + file.string() + ": fsync of the folder failed: " + cause);
    }
    StorageStatus::ReportSaved(file.string());
    CountDurableWrite();
    return true;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code fault;
        // The name is tested first, so other files are never touched. A failed removal is simply
        // not counted.
        if (IsTemporaryName(entry.path().filename().string()) && entry.is_regular_file(fault) &&
            std::filesystem::remove(entry.path(), fault)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Debug::Log("removed " + std::to_string(removed) +
                   " temporary files left by an interrupted save in " + folder.string());
    }
    return removed;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error,
                                    LinkRule links) {
    KESTROVA_ASSERT(error != nullptr, "ReadFile needs somewhere to put its error");
    auto refuse = [&] {
        *error =
            "cannot read " + file.string() + ": it is " + OddEntry(file).value_or("not a file");
        return std::nullopt;
    };
    // Without O_NONBLOCK a pipe with no writer would hold the game here for good.
    FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK |
                                                  (links == LinkRule::Refuse ? O_NOFOLLOW : 0)));
    if (input.get() < 0) {
        // ELOOP: a link that was not to be followed; ENXIO: a socket.
        if (errno == ELOOP || errno == ENXIO) {
            return refuse();
        }
        *error = "cannot open " + file.string() + ": " + ErrnoText();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(input.get(), &info) != 0) {
        *error = "cannot read " + file.string() + ": " + ErrnoText();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse();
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
