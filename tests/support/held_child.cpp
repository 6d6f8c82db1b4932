/*
 * Forks a child that runs the work, sends its one-byte result through a pipe and then sleeps,
 * while the parent's constructor blocks until that byte arrives.
 */
#include "tests/support/held_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

HeldChild::HeldChild(const std::function<char()>& work) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    m_pid = fork();
    if (m_pid < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (m_pid == 0) {
        close(channel[0]);
        const char report = work();
        (void)!write(channel[1], &report, 1);
        pause();
        _exit(0);
    }
    // With its own write end closed, the parent reads end of file when the child dies silently,
    // instead of waiting forever.
    close(channel[1]);
    if (read(channel[0], &m_report, 1) != 1) {
        m_report = -1;
    }
    close(channel[0]);
}

HeldChild::~HeldChild() {
    Kill();
}

void HeldChild::Kill() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        // Cleared so that a second call, such as the destructor's, does nothing.
        m_pid = -1;
    }
}

}  // namespace testing_support
