#include "tests/support/full_disk.h"

namespace testing_support {

FullDisk::FullDisk(const std::filesystem::path& growing) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit full = m_saved;
    full.rlim_cur = std::filesystem::file_size(growing);
    m_previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
}

void FullDisk::Lift() {
    if (m_lifted) {
        return;
    }
    m_lifted = true;
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_previous);
}

}  // namespace testing_support
