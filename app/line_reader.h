#pragma once
// Reads text lines from a file descriptor without blocking the game for long: it waits in
// short slices so a quit signal that arrives while no command comes is seen promptly.

#include <cstddef>
#include <string>

namespace app {

class LineReader {
public:
    enum class Result {
        Line,     // `line` holds one line without its line break (a final unterminated line too)
        TooLong,  // the line exceeded the limit and was skipped up to its line break
        End,      // end of input
        Quit,     // a quit signal arrived while waiting
    };

    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    explicit LineReader(int fd) : m_fd(fd) {}

    Result Next(std::string& line);

private:
    int m_fd;
    std::string m_buffer;
    bool m_skipping = false;  // inside a line that is too long
    bool m_end = false;
};

}  // namespace app
