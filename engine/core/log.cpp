#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <deque>
#include <limits>

namespace engine {

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    explicit Sink(std::size_t keepAtMost) : keepAtMost(keepAtMost) {}

    const std::size_t keepAtMost;
    std::deque<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level == spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
        if (lines.size() > keepAtMost) {
            lines.pop_front();
        }
    }
    void flush_() override {}

    friend class LogCapture;
};

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> standardError;
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    std::mutex mutex;  // guards the sink list of the logger

    LogState()
        : logger(std::make_shared<spdlog::logger>("kestrova")),
          standardError(std::make_shared<spdlog::sinks::stderr_sink_mt>()) {
        standardError->set_pattern("[%l] %v");
        logger->sinks().push_back(standardError);
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
};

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

void OpenFile(const std::filesystem::path& folder, const FileSettings& settings) {
    CloseFile();
    auto& state = State();
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (folder / "kestrova.log").string(), settings.maxBytes, settings.keptFiles);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        state.file = file;
        AddSink(file);
    } catch (const spdlog::spdlog_ex& e) {
        Debug::LogWarning(std::string("cannot open the log file: ") + e.what());
    }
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

LogCapture::~LogCapture() {
    RemoveSink(m_sink);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return {m_sink->lines.begin(), m_sink->lines.end()};
}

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
