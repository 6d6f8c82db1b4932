#pragma once
// A forked child process that does some work, reports one byte to the parent
// and then waits to be killed: for testing what another process holds, or what
// a process killed right after an operation leaves behind.

#include <sys/types.h>

#include <functional>

namespace testing_support {

class HeldChild {
public:
    // Returns once the child has reported what `work` returned.
    explicit HeldChild(const std::function<char()>& work);
    ~HeldChild();  // kills the child if it still runs
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;

    // The byte the child reported, or -1 when it died without reporting.
    char report() const { return m_report; }
    // SIGKILL, and wait until the child is gone.
    void Kill();

private:
    pid_t m_pid = -1;
    char m_report = -1;
};

}  // namespace testing_support
