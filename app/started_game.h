#pragma once
// The game started on a data folder, ready for its first frame: the preference store, the
// settings (settings.json, applied: the window, the bindings, the UI scale, the language) and the
// save status in use, the engine with every module (a window or the headless back ends), the
// content, the generated sounds and sprites, the stored quality, the first scene, and the loop
// that runs the frames. The launcher and the in-process benchmarks start the game through it,
// so both start the same game.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run_loop.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/storage_status.h"
#include "game/state/settings_store.h"

namespace engine {
class Engine;
}

namespace app {

struct CommandLine;

// Why the game did not start: the message for the player, and whether the log file takes it
// too (a window that cannot open is told on the terminal alone).
struct StartRefusal {
    std::string message;
    bool logged = true;
};

// What the caller does once nothing odd stands where the game keeps its files (a link, a pipe,
// a folder in a file's place) and before anything there is opened: the launcher takes the
// folder's lock and opens the log file in it. A refusal stops the start.
using ClaimFolder = std::function<std::optional<StartRefusal>()>;

class StartedGame {
public:
    // Starts the game as `options` ask on `folder`, which the caller has resolved (an absolute
    // path with no link on it), and either claims through `claim` or has locked and opened the
    // log file in already. Null, with *refusal, when the game cannot start there.
    static std::unique_ptr<StartedGame> Start(const CommandLine& options,
                                              const std::filesystem::path& folder,
                                              StartRefusal* refusal, const ClaimFolder& claim = {});

    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::Engine& engine() { return *m_engine; }
    RunLoop& loop() { return *m_loop; }
    // Whether everything the run wrote is stored (the exit code says so).
    bool saved() const { return m_status.ok(); }

private:
    explicit StartedGame(const CommandLine& options);
    std::optional<StartRefusal> Begin(const CommandLine& options,
                                      const std::filesystem::path& folder,
                                      const ClaimFolder& claim);

    // Made before the engine and opened once the data path is known: the engine's last
    // callbacks may still store settings.
    std::unique_ptr<engine::storage::PreferenceStore> m_store;
    engine::storage::StorageStatus m_status;
    bool m_storageInUse = false;
    game::SettingsStore m_settings;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<RunLoop> m_loop;
};

}  // namespace app
