#pragma once
// The game's debug log: three levels, written to standard error and, once a
// data folder is known, to "kestrova.log" inside it. Texts are written exactly
// as given, one line per call.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
}  // namespace Debug

namespace LogOutput {
// The log file never grows past maxBytes: it then becomes kestrova.1.log (the
// older ones move up to kestrova.<keptFiles>.log, the oldest is dropped) and a
// new kestrova.log starts.
struct FileSettings {
    std::size_t maxBytes = 5 * 1024 * 1024;
    std::size_t keptFiles = 3;
};
// kestrova.log, then the rotated kestrova.1.log to kestrova.<keptFiles>.log.
std::vector<std::filesystem::path> Files(const std::filesystem::path& folder,
                                         const FileSettings& settings = {});
// Also write the log to <folder>/kestrova.log (appending). Safe to call again
// with another folder; the previous file is closed. A file that cannot be
// opened (no permission, a link or a pipe in its place) is a warning line,
// and the log goes on without it.
void OpenFile(const std::filesystem::path& folder, const FileSettings& settings = {});
void CloseFile();
// Standard error is on by default; tests and tools may silence it.
void SetStandardError(bool on);
// The least level standard error shows (every level by default); the file and
// the captures always get every line.
void SetStandardErrorLevel(LogLevel least);
}  // namespace LogOutput

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Collects every log line written while it exists, from any thread.
// Used by tests to assert on whole lines and by the control protocol's "logs".
// With a limit, only the newest `keepAtMost` lines are kept, so a long run
// whose lines nobody takes does not grow without end.
class LogCapture {
public:
    LogCapture();
    explicit LogCapture(std::size_t keepAtMost);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;  // everything captured since creation or the last Take
    std::vector<LogLine> Take();         // the same, and forget it
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;  // a whole line equal to text
    void Clear();

    struct Sink;

private:
    std::shared_ptr<Sink> m_sink;
};

}  // namespace engine
