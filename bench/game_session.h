#pragma once
// The whole game in the benchmark's process, started as the launcher starts a headless run
// (`kestrova --headless --data-dir DIR --seed S`): a fresh data folder with its lock and the
// log file, and the game started on it by the launcher's own start (app/started_game.h).
// It is driven as the bot drives it: clicks on the real buttons through the event system and
// the keys a player holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_clicks.h"
#include "app/command_line.h"
#include "app/started_game.h"
#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder_lock.h"

namespace bench_support {

class GameSession {
public:
    // Frames a screen may take to open, or a scene to load, before a benchmark gives up on it.
    static constexpr int kPatience = 20 * 60;

    explicit GameSession(std::uint64_t seed = 1) {
        std::string error;
        m_lock = engine::storage::DataFolderLock::Acquire(m_folder.path(), &error);
        if (!m_lock) {
            Fail("cannot lock the data folder: " + error);
        }
        engine::LogOutput::OpenFile(m_folder.path());
        app::CommandLine options;
        options.headless = true;
        options.seed = seed;
        app::StartRefusal refusal;
        m_game = app::StartedGame::Start(options, m_folder.path(), &refusal);
        if (!m_game) {
            Fail(refusal.message);
        }
    }

    ~GameSession() {
        m_game->loop().Quit();
        m_game.reset();
        engine::LogOutput::CloseFile();
    }

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void RunFrame() { m_game->loop().RunFrame(); }

    // Presses and releases the pointer on the one usable button at `path`; false, and nothing
    // done, when there is none (not yet open, covered, not interactable): lastRefusal() says
    // why.
    bool Click(const std::string& path) { return m_clicks.Click(path); }
    const std::string& lastRefusal() const { return m_clicks.lastRefusal(); }

    // Runs frames until `done()` holds after one, at most `limit` of them; the frames run, or
    // none when `done()` never held.
    template <class Done>
    std::optional<int> RunUntil(Done&& done, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrame();
            if (done()) {
                return frames;
            }
        }
        return std::nullopt;
    }

    // Runs frames until the button at `path` takes the click, at most `patience` of them; the
    // benchmark fails when it never does.
    void Press(const std::string& path, int patience = kPatience) {
        if (!RunUntil([&] { return Click(path); }, patience)) {
            Fail("no usable " + path + " (" + lastRefusal() + ")");
        }
    }

private:
    BenchFolder m_folder;
    std::optional<engine::storage::DataFolderLock> m_lock;
    std::unique_ptr<app::StartedGame> m_game;
    // The bot's finger without its pause: a benchmark clicks as soon as a button takes it.
    app::AutoplayClicks m_clicks{0.0};
};

}  // namespace bench_support
