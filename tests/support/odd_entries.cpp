#include "tests/support/odd_entries.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace fs = std::filesystem;

bool MakeNamedPipe(const fs::path& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

bool MakeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path) {
        return false;
    }
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool MakeDevice(const fs::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

std::map<std::string, std::string> EntriesUnder(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string& seen = entries[entry.path().lexically_relative(folder).string()];
        switch (status.type()) {
            case fs::file_type::regular: {
                std::ifstream in(entry.path(), std::ios::binary);
                seen = "file: " + std::string(std::istreambuf_iterator<char>(in), {});
                break;
            }
            case fs::file_type::directory:
                seen = "folder";
                break;
            case fs::file_type::symlink:
                seen = "link to " + fs::read_symlink(entry.path()).string();
                break;
            case fs::file_type::fifo:
                seen = "named pipe";
                break;
            case fs::file_type::socket:
                seen = "socket";
                break;
            default:
                seen = "device";
                break;
        }
    }
    return entries;
}

}  // namespace testing_support
