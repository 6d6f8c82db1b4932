#pragma once
// The file-system calls WriteFileAtomically makes, as a table that a test can
// replace to record their order or to make one of them fail. Only the order
// write, fsync of the file, rename, fsync of the folder makes a save survive a
// power cut, and no kill of a process can show a wrong order: the page cache
// outlives the process.

#include <sys/types.h>

#include <cstddef>

namespace engine::storage {

struct FileSystemCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);  // of the file, and of its folder
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

FileSystemCalls SystemFileCalls();
// The table in use; assign SystemFileCalls() to it to restore the system's.
FileSystemCalls& AtomicFileCalls();

}  // namespace engine::storage
