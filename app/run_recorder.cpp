#include "app/run_recorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "app/build_info.h"
#include "app/state_checkpoint.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"

namespace app {
namespace {

// Ops that only read the game, run frames (the frames are recorded themselves) or stand for a
// test's crash: none is an input of the run. A quit is, but the loop tells the recorder of it.
constexpr std::array<std::string_view, 11> kNotInputs = {"step",
                                                         "wait",
                                                         "quit",
                                                         "state",
                                                         "ui",
                                                         "logs",
                                                         "objects",
                                                         "sounds",
                                                         "terrain",
                                                         "screenshot",
                                                         "crash_after_writes"};

engine::platform::PlatformModule* Platform(engine::Engine& engine) {
    return engine.GetModule<engine::platform::PlatformModule>();
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis.count()));
    return text;
}

}  // namespace

bool IsRecordedOp(const Json& command) {
    const std::string op = command.value("op", std::string());
    return op == "quit" || std::find(kNotInputs.begin(), kNotInputs.end(), op) == kNotInputs.end();
}

std::filesystem::path NewAutoplayRecording(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path replays = folder / "replays";
    std::vector<fs::path> old;
    std::error_code fault;
    for (fs::directory_iterator walk(replays, fault), end; !fault && walk != end;
         walk.increment(fault)) {
        const std::string name = walk->path().filename().string();
        if (name.starts_with("autoplay-") && name.ends_with(kRecordingExtension) &&
            walk->is_regular_file(fault)) {
            old.push_back(walk->path());
        }
    }
    // The names sort by their time.
    std::sort(old.begin(), old.end());
    for (std::size_t i = 0; i + kAutoplayRecordingsKept <= old.size(); ++i) {
        fs::remove(old[i], fault);
    }
    fs::path file = replays / ("autoplay-" + UtcStamp() + std::string(kRecordingExtension));
    for (int n = 2; fs::exists(file, fault); ++n) {
        file = replays / ("autoplay-" + UtcStamp() + "-" + std::to_string(n) +
                          std::string(kRecordingExtension));
    }
    return file;
}

std::unique_ptr<RunRecorder> RunRecorder::Create(const std::filesystem::path& file,
                                                 const std::filesystem::path& folder,
                                                 std::string* error) {
    std::error_code fault;
    // Only an older recording is written over: never a save, a player's file, or a pipe or
    // device the writes would hang on or disappear into.
    if (std::filesystem::exists(file, fault)) {
        std::string notRecording;
        if (!std::filesystem::is_regular_file(file, fault) ||
            !RecordingReader::Open(file, &notRecording)) {
            *error = "cannot record into " + file.string() +
                     ": it is there and is not a recording, which recording would write over";
            return nullptr;
        }
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), fault);
    }
    std::unique_ptr<RunRecorder> recorder(new RunRecorder(file, ReadSaves(folder)));
    if (fault || !recorder->m_out) {
        *error = "cannot write the recording " + file.string() +
                 (fault ? ": " + fault.message() : std::string());
        return nullptr;
    }
    return recorder;
}

RunRecorder::RunRecorder(std::filesystem::path file, std::vector<SaveFile> saves)
    : m_file(std::move(file)),
      m_out(m_file, std::ios::binary | std::ios::trunc),
      m_saves(std::move(saves)) {}

RunRecorder::~RunRecorder() {
    // A run that never started has nothing to replay.
    if (!m_headWritten) {
        m_out.close();
        std::error_code fault;
        std::filesystem::remove(m_file, fault);
    }
}

void RunRecorder::Detach() {
    if (auto* platform = m_engine != nullptr ? Platform(*m_engine) : nullptr) {
        platform->devices().SetTap({});
    }
    if (m_loop != nullptr) {
        m_loop->Watch(nullptr);
    }
    m_engine = nullptr;
    m_loop = nullptr;
}

void RunRecorder::Attach(engine::Engine& engine, RunLoop& loop, RecordingHead head) {
    m_engine = &engine;
    m_loop = &loop;
    auto* platform = Platform(engine);
    m_windowed = platform != nullptr && platform->windowed();
    m_screen = platform != nullptr ? platform->drawableSize() : head.screen;
    head.version = BuildVersion();
    std::string error;
    head.content = content::ContentHash(&error).value_or("");
    head.seed = engine.settings().seed;
    head.windowed = m_windowed;
    head.screen = m_screen;
    head.saves = std::move(m_saves);
    Write(HeadLine(head));
    Flush();
    m_headWritten = true;
    if (platform != nullptr) {
        platform->devices().SetTap([this](const engine::platform::DeviceEvent& event) {
            Write(DeviceLine(engine::Time::frameCount(), event));
            m_inputCame = true;
        });
    }
    loop.Watch(this);
}

ControlProtocol::Journal RunRecorder::Journal() {
    return [this](const Json& command, const Json& reply) {
        // The loop tells of a quit, whoever asks for it.
        if (reply.value("ok", false) && IsRecordedOp(command) && command["op"] != "quit") {
            Write({{"f", engine::Time::frameCount() + 1}, {"op", command}});
            m_inputCame = true;
        }
    };
}

std::optional<double> RunRecorder::BeforeFrame(std::int64_t) {
    return std::nullopt;
}

void RunRecorder::AfterFrame(std::int64_t frame, double seconds) {
    m_lastFrame = frame;
    if (auto* platform = Platform(*m_engine); platform != nullptr) {
        // The size the frame was laid out and drawn at, whatever changed it.
        if (const glm::ivec2 screen = platform->drawableSize(); screen != m_screen) {
            m_screen = screen;
            Write({{"f", frame}, {"screen", Json::array({screen.x, screen.y})}});
        }
    }
    if (m_windowed) {
        Write({{"f", frame}, {"dt", seconds}});
    }
    if (m_inputCame) {
        m_inputCame = false;
        Write({{"f", frame}, {"input", InputFingerprint()}});
    }
    if (frame % kCheckEvery == 0) {
        Write({{"f", frame}, {"check", StateCheckpoint()}});
    }
    if (m_engine->quitRequested()) {
        m_finalState = StateCheckpoint();
    }
    Flush();
}

void RunRecorder::QuitAsked() {
    Write({{"f", engine::Time::frameCount() + 1}, {"op", {{"op", "quit"}}}});
}

void RunRecorder::End(const std::filesystem::path& folder, int exitCode) {
    Json end{{"frame", m_lastFrame},
             {"state", m_finalState ? *m_finalState : Json()},
             {"files", SavedFiles(folder)},
             {"exit", exitCode}};
    Write({{"end", std::move(end)}});
    Flush();
    m_out.close();
}

void RunRecorder::Flush() {
    m_out.flush();
}

void RunRecorder::Write(const Json& line) {
    m_out << RecordingLine(line);
}

}  // namespace app
