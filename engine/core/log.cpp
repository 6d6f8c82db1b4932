#include "engine/core/log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <limits>
#include <system_error>

namespace engine {

// The readers in LogCapture do not take the base class's own mutex; lines is protected because
// Write holds the LogState mutex while this sink runs.
struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    explicit Sink(std::size_t keepAtMost) : keepAtMost(keepAtMost) {}

    const std::size_t keepAtMost;
    std::deque<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level == spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        // The payload is the bare text without any pattern, and is a view that must be copied with
        // its length to outlive the call.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
        // Trimming after the push keeps the newest lines: with a limit of 2, a third line pushes
        // out the first, and a limit of 0 keeps nothing.
        if (lines.size() > keepAtMost) {
            lines.pop_front();
        }
    }
    void flush_() override {}

    friend class LogCapture;
};

namespace {

// Why what stands at `file` is no log file, or the system's reason when it is one.
std::string Unusable(const std::filesystem::path& file, int error) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        switch (info.st_mode & S_IFMT) {
            case S_IFLNK:
                return "it is a symbolic link";
            case S_IFIFO:
                return "it is a named pipe";
            case S_IFSOCK:
                return "it is a socket";
            case S_IFDIR:
                return "it is a directory";
            default:
                return "it is not a file";
        }
    }
    return std::strerror(error);
}

// The log file, opened without following a link (a dangling one would create its target
// wherever it points) and without waiting on a pipe; -1 with *cause when it cannot be used.
int OpenLogFile(const std::filesystem::path& file, int flags, std::size_t* size,
                std::string* cause) {
    const int fd =
        ::open(file.c_str(),
               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags, 0644);
    if (fd < 0) {
        *cause = Unusable(file, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *cause = Unusable(file, errno);
        ::close(fd);
        return -1;
    }
    *size = static_cast<std::size_t>(info.st_size);
    return fd;
}

// Each line goes to the file as it is logged, unbuffered, so that a crash loses none. A file
// that would grow past its limit is rotated first (see FileSettings).
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    LogFileSink(std::vector<std::filesystem::path> files, std::size_t maxBytes, int fd,
                std::size_t size)
        : m_files(std::move(files)), m_maxBytes(maxBytes), m_fd(fd), m_size(size) {}
    ~LogFileSink() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        if (m_size > 0 && m_size + line.size() > m_maxBytes) {
            Rotate();
        }
        std::string_view rest(line.data(), line.size());
        while (m_fd >= 0 && !rest.empty()) {
            const ssize_t written = ::write(m_fd, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return;  // a full disk: the line is still on standard error
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
            m_size += static_cast<std::size_t>(written);
        }
    }
    void flush_() override {}

private:
    // The oldest file is dropped, the others move up one, and the current one starts afresh. A
    // file that cannot move up is replaced by the one below it.
    void Rotate() {
        ::close(m_fd);
        for (std::size_t i = m_files.size() - 1; i > 0; --i) {
            std::error_code ignored;
            std::filesystem::rename(m_files[i - 1], m_files[i], ignored);
        }
        std::string cause;
        m_size = 0;
        m_fd = OpenLogFile(m_files.front(), O_TRUNC, &m_size, &cause);
    }

    const std::vector<std::filesystem::path> m_files;  // the current file first
    const std::size_t m_maxBytes;
    int m_fd;
    std::size_t m_size;
};

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> standardError;
    std::shared_ptr<LogFileSink> file;
    std::mutex mutex;  // guards the sink list of the logger

    LogState()
        : logger(std::make_shared<spdlog::logger>("kestrova")),
          standardError(std::make_shared<spdlog::sinks::stderr_sink_mt>()) {
        standardError->set_pattern("[%l] %v");
        logger->sinks().push_back(standardError);
        logger->set_level(spdlog::level::info);
        // Flushing at info level writes each line out at once, so the last lines before a crash
        // are not left in a buffer.
        logger->flush_on(spdlog::level::info);
    }
};

// Built on first use, which lets code running during static initialisation log as well.
LogState& State() {
    static LogState state;
    return state;
}

void AddSink(const spdlog::sink_ptr& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.logger->sinks().push_back(sink);
}

void RemoveSink(const spdlog::sink_ptr& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto& sinks = state.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Write(spdlog::level::level_enum level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The message is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    state.logger->log(level, "{}", message);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace Debug {
void Log(std::string_view message) {
    Write(spdlog::level::info, message);
}
void LogWarning(std::string_view message) {
    Write(spdlog::level::warn, message);
}
void LogError(std::string_view message) {
    Write(spdlog::level::err, message);
}
}  // namespace Debug

namespace LogOutput {

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder,
                                         const FileSettings& settings) {
    std::vector<std::filesystem::path> files{folder / "kestrova.log"};
    for (std::size_t i = 1; i <= settings.keptFiles; ++i) {
        files.push_back(folder / ("kestrova." + std::to_string(i) + ".log"));
    }
    return files;
}

void OpenFile(const std::filesystem::path& folder, const FileSettings& settings) {
    CloseFile();
    auto files = Files(folder, settings);
    std::size_t size = 0;
    std::string cause;
    const int fd = OpenLogFile(files.front(), 0, &size, &cause);
    if (fd < 0) {
        Debug::LogWarning("cannot open the log file " + files.front().string() + ": " + cause +
                          "; the log goes to standard error only");
        return;
    }
    auto file = std::make_shared<LogFileSink>(std::move(files), settings.maxBytes, fd, size);
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    State().file = file;
    AddSink(file);
}

void CloseFile() {
    auto& state = State();
    if (state.file) {
        RemoveSink(state.file);
        state.file.reset();
    }
}

void SetStandardErrorLevel(LogLevel least) {
    State().standardError->set_level(least == LogLevel::Error     ? spdlog::level::err
                                     : least == LogLevel::Warning ? spdlog::level::warn
                                                                  : spdlog::level::info);
}

void SetStandardError(bool on) {
    auto& state = State();
    // Removing before adding keeps repeated calls with true from listing the sink twice and
    // doubling each line.
    RemoveSink(state.standardError);
    if (on) {
        AddSink(state.standardError);
    }
}

}  // namespace LogOutput

LogCapture::LogCapture() : LogCapture(std::numeric_limits<std::size_t>::max()) {}

LogCapture::LogCapture(std::size_t keepAtMost) : m_sink(std::make_shared<Sink>(keepAtMost)) {
    AddSink(m_sink);
}

// Removal waits for a write in progress, so no line reaches the sink afterwards.
LogCapture::~LogCapture() {
    RemoveSink(m_sink);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return {m_sink->lines.begin(), m_sink->lines.end()};
}

// Copying and clearing share one lock; calling Lines and then Clear could lose a line written in
// between.
std::vector<LogLine> LogCapture::Take() {
    std::lock_guard lock(State().mutex);
    std::vector<LogLine> taken(m_sink->lines.begin(), m_sink->lines.end());
    m_sink->lines.clear();
    return taken;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (auto& line : Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    m_sink->lines.clear();
}

}  // namespace engine
