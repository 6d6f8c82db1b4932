#pragma once
// A run's recording (recording.h), written as the run goes: made once the data folder is the
// game's and before anything in it is opened, it takes the saves as they are; once the game
// has started it writes the head and then sees every frame (as the loop's watcher), every
// device event as it reaches the game (through the platform's tap) and every control op that
// changed the game. Each frame's lines reach the file at the frame's end, so a run killed
// keeps all but the frame it was in. The end line follows the game's quit and saves.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/control_protocol.h"
#include "app/recording.h"
#include "app/run_loop.h"

namespace engine {
class Engine;
}

namespace app {

// Autoplay runs without --record keep this many recordings in the data folder's replays/.
inline constexpr int kAutoplayRecordingsKept = 5;
// A new recording's name there, "replays/autoplay-20270102T071530.123Z.kestrova-replay", after
// the oldest are removed so that, with it, kAutoplayRecordingsKept are left.
std::filesystem::path NewAutoplayRecording(const std::filesystem::path& folder);

// Whether a recording keeps this control op: those that change the game, not those that only
// read it, run frames (the frames are there themselves) or stand for a test's crash.
bool IsRecordedOp(const Json& command);

class RunRecorder final : public FrameWatcher {
public:
    // Makes `file` (and its folder) and reads the saves in `folder`; null with *error when the
    // file cannot be made, or stands there and is not a recording.
    static std::unique_ptr<RunRecorder> Create(const std::filesystem::path& file,
                                               const std::filesystem::path& folder,
                                               std::string* error);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Once the game has started, before its first frame: writes the head, `head` with the
    // build's version, the content's hash, the seed, the screen and the saves, and watches the
    // game's frames and devices.
    void Attach(engine::Engine& engine, RunLoop& loop, RecordingHead head);
    // Before the game goes: it is watched no more.
    void Detach();
    // Keeps the control ops that changed the game (not those that only read it, nor frames).
    ControlProtocol::Journal Journal();

    std::optional<double> BeforeFrame(std::int64_t frame) override;
    void AfterFrame(std::int64_t frame, double seconds) override;
    void QuitAsked() override;

    // Once the game has gone and saved: the end line, and the file closed.
    void End(const std::filesystem::path& folder, int exitCode);
    // Whatever is written so far reaches the file (a fault that ends the run).
    void Flush();

    const std::filesystem::path& file() const { return m_file; }

private:
    RunRecorder(std::filesystem::path file, std::vector<SaveFile> saves);
    void Write(const Json& line);

    std::filesystem::path m_file;
    std::ofstream m_out;
    std::vector<SaveFile> m_saves;
    engine::Engine* m_engine = nullptr;
    RunLoop* m_loop = nullptr;
    bool m_windowed = false;
    bool m_inputCame = false;  // since the last frame's end
    glm::ivec2 m_screen{0};
    std::int64_t m_lastFrame = 0;
    std::optional<Json> m_finalState;
    bool m_headWritten = false;
};

}  // namespace app
