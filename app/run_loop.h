#pragma once
// The frame loop, headless or windowed. Every frame the app runs goes through here, so a quit
// signal is honoured the same way whether the game runs by itself or under the control protocol.

#include <optional>

namespace engine {
class Engine;
}

namespace app {

class RunLoop {
public:
    explicit RunLoop(engine::Engine& engine) : m_engine(engine) {}

    // One frame; a quit signal that arrived since the last one makes it the quitting frame,
    // after which preference writes that failed are tried once more. False, and no frame run,
    // once the run has ended.
    bool RunFrame();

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

    engine::Engine& m_engine;
};

}  // namespace app
