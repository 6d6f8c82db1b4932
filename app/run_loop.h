#pragma once
// The frame loop, headless or windowed. Every frame the app runs goes through here, so a quit
// signal is honoured the same way whether the game runs by itself or under the control protocol.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

// Sees every frame the loop runs, whoever asks for it: a run's recording, or a replay, which
// also says how long each frame lasts.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // Before the frame with this number; a length in unscaled seconds makes the frame last
    // that long, else it lasts as the run's frames do.
    virtual std::optional<double> BeforeFrame(std::int64_t frame) = 0;
    // After it, with the unscaled seconds it lasted.
    virtual void AfterFrame(std::int64_t frame, double seconds) = 0;
    // The run quits as a player would from the frame about to run: a quit signal, or the
    // loop's Quit (the end of a control session or of the bot's run, the last of --frames).
    virtual void QuitAsked() = 0;
};

class RunLoop {
public:
    explicit RunLoop(engine::Engine& engine) : m_engine(engine) {}

    // From the next frame on; null: none. The watcher outlives its watching.
    void Watch(FrameWatcher* watcher) { m_watcher = watcher; }

    // One frame; a quit signal that arrived since the last one makes it the quitting frame,
    // after which preference writes that failed are tried once more. False, and no frame run,
    // once the run has ended.
    bool RunFrame();

    // Run once, right after the last frame: the saves that belong to the app (the settings and
    // the window as it was left).
    void AtEnd(std::function<void()> save) { m_atEnd = std::move(save); }

    // Quit as a user would: the quit callbacks run at the end of the next frame, then the run
    // ends.
    void Quit();

    bool ended() const;

    // Until a quit (the game's own or a signal), one frame per frame time of real time, so a
    // run that nobody drives neither burns a core nor races ahead of the clock; or for
    // `frames` frames as fast as they run, and then a quit.
    void Run(std::optional<int> frames);

private:
    void RunPaced();
    void AskQuit();

    engine::Engine& m_engine;
    FrameWatcher* m_watcher = nullptr;
    std::function<void()> m_atEnd;
};

}  // namespace app
