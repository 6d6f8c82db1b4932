#pragma once
// The whole game in the benchmark's process, started the way the launcher starts a headless
// run (`kestrova --headless --data-dir DIR --seed S`): a fresh data folder with its lock, the
// log file and the settings store, the engine with every module on its headless back end, the
// content, the generated sounds and sprites, the stored quality level, and the first scene.
// It is driven as the bot drives it: clicks on the real buttons through the event system and
// the keys a player holds.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/control_protocol.h"
#include "app/launcher.h"
#include "app/run_loop.h"
#include "app/widget_ops.h"
#include "bench/bench_support.h"
#include "content/game_content.h"
#include "engine/audio/audio_module.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_module.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_status.h"
#include "engine/ui/ui_module.h"

namespace bench_support {

class GameSession {
public:
    explicit GameSession(std::uint64_t seed = 1) {
        std::string error;
        m_lock = engine::storage::DataFolderLock::Acquire(m_folder.path(), &error);
        if (!m_lock) {
            Fail("cannot lock the data folder: " + error);
        }
        engine::LogOutput::OpenFile(m_folder.path());
        engine::EngineSettings settings;
        settings.seed = seed;
        m_engine = std::make_unique<engine::Engine>(settings);
        engine::PhysicsModule::Install();
        engine::ui::UiModule::Install();
        engine::Application::SetPersistentDataPath(m_folder.path().string());
        m_store = engine::storage::PreferenceStore::Open(m_folder.path());
        if (!m_store->persistent()) {
            Fail("cannot open the settings store " + m_store->openError());
        }
        engine::storage::Preferences::Use(m_store.get());
        engine::storage::StorageStatus::Use(&m_status);

        m_engine->InstallModule(engine::ModuleSlot::Platform,
                                engine::platform::PlatformModule::CreateHeadless());
        m_engine->InstallModule(engine::ModuleSlot::Render,
                                app::GameRenderer(engine::render::CreateNullDevice()));
        app::CommandLine headless;
        headless.headless = true;
        m_engine->InstallModule(
            engine::ModuleSlot::Audio,
            std::make_unique<engine::audio::AudioModule>(app::AudioSettingsFor(headless)));

        if (auto fault = content::Install()) {
            Fail("the game content is invalid: " + *fault);
        }
        app::BeginGame(*m_engine);
        m_loop.emplace(*m_engine);
        app::AddWidgetOps(m_clicks);
    }

    ~GameSession() {
        m_loop->Quit();
        m_loop.reset();
        m_engine.reset();
        engine::storage::StorageStatus::Use(nullptr);
        engine::storage::Preferences::Use(nullptr);
        m_store.reset();
        engine::LogOutput::CloseFile();
    }

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *m_engine; }
    void RunFrame() { m_loop->RunFrame(); }

    // Presses and releases the pointer on the one usable button at `path`; false, and nothing
    // done, when there is none (not yet open, covered, not interactable).
    bool Click(std::string_view path) {
        const auto reply =
            m_clicks.Handle(R"({"op":"click","path":)" + app::Json(path).dump() + "}");
        return reply && (*reply)["ok"] == true;
    }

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

    // Frames until the button at `path` takes the click (it is clicked), at most `limit`.
    std::optional<int> ClickWhenReady(std::string_view path, int limit) {
        return RunUntil([&] { return Click(path); }, limit);
    }

    // A benchmark cannot go on without the game: it says why and stops the program.
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "bench: %s\n", why.c_str());
        std::exit(1);
    }

private:
    BenchFolder m_folder;
    std::optional<engine::storage::DataFolderLock> m_lock;
    std::unique_ptr<engine::storage::PreferenceStore> m_store;
    engine::storage::StorageStatus m_status;
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<app::RunLoop> m_loop;
    app::ControlProtocol m_clicks;
};

}  // namespace bench_support
