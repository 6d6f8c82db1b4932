#pragma once
// A full disk for this process, while it lives: no file may grow past the size `growing` has
// now (a file size limit, so writes fail with the error a full disk gives).

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

namespace testing_support {

class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& growing);
    ~FullDisk() { Lift(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    void Lift();  // space freed

private:
    rlimit m_saved{};
    sighandler_t m_previous = nullptr;
    bool m_lifted = false;
};

}  // namespace testing_support
