/*
 * Turns the bytes of a descriptor into one line per call. Each pass serves the buffer first, then
 * the end of input, then a raised quit signal, and only then waits and reads, so complete lines
 * already buffered are handed out before a quit is reported. The buffer and both flags last
 * between calls, since one read may hold several lines or part of one.
 */
#include "app/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "app/quit_signal.h"

namespace app {
namespace {

constexpr int kWaitSliceMs = 100;

}  // namespace

LineReader::Result LineReader::Next(std::string& line) {
    for (;;) {
        std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            // A line of exactly 1048576 bytes still passes and one byte more is refused; a
            // trailing '\r' counts towards the limit.
            bool tooLong = m_skipping || end > kMaxLineBytes;
            if (!tooLong) {
                line.assign(m_buffer, 0, end);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
            }
            m_buffer.erase(0, end + 1);
            m_skipping = false;
            return tooLong ? Result::TooLong : Result::Line;
        }
        // Without a line break the buffer would grow without bound, so its bytes are dropped and
        // the flag refuses the rest.
        if (m_buffer.size() > kMaxLineBytes) {
            m_buffer.clear();
            m_skipping = true;
        }
        if (m_end) {
            if (m_skipping) {
                // The rest of the refused line is not a command of its own.
                m_buffer.clear();
                m_skipping = false;
                return Result::TooLong;
            }
            if (!m_buffer.empty()) {
                line = std::move(m_buffer);
                m_buffer.clear();
                return Result::Line;
            }
            return Result::End;
        }
        if (QuitSignal::Raised()) {
            return Result::Quit;
        }

        pollfd input{m_fd, POLLIN, 0};
        int ready = poll(&input, 1, kWaitSliceMs);
        if (ready < 0 && errno != EINTR) {
            m_end = true;
            continue;
        }
        // A timeout or an interrupted wait goes round again, which is where the quit flag is
        // checked.
        if (ready <= 0) {
            continue;
        }
        std::array<char, 64 * 1024> chunk;
        ssize_t got = read(m_fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno != EINTR && errno != EAGAIN) {
                m_end = true;
            }
            continue;
        }
        if (got == 0) {
            m_end = true;
            continue;
        }
        m_buffer.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace app
