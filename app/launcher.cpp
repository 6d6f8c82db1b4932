#include "app/launcher.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/control_session.h"
#include "app/run_loop.h"
#include "content/animal_models.h"
#include "content/game_content.h"
#include "content/generated_sounds.h"
#include "content/generated_sprites.h"
#include "content/terrain_looks.h"
#include "engine/audio/audio_module.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_module.h"
#include "engine/render/ui_drawing.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_status.h"
#include "engine/ui/ui_module.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"

namespace app {
namespace {

namespace storage = engine::storage;

// Log lines a control client may fetch with "logs"; older ones are dropped.
constexpr std::size_t kLogLinesKept = 10000;

constexpr int kExitSaveFailed = 3;

int Refuse(std::string_view message) {
    std::cerr << "kestrova: " << message << "\n";
    return 1;
}

// Once the log file is open, a refusal goes there as well; the terminal gets it once, as the
// message line.
int RefuseLogged(std::string_view message) {
    engine::LogOutput::SetStandardError(false);
    engine::Debug::LogError(message);
    engine::LogOutput::SetStandardError(true);
    return Refuse(message);
}

// Hands the store and the save status to the game for as long as the game runs.
class UsedStorage {
public:
    UsedStorage(storage::PreferenceStore& store, storage::StorageStatus& status) {
        storage::Preferences::Use(&store);
        storage::StorageStatus::Use(&status);
    }
    ~UsedStorage() {
        storage::Preferences::Use(nullptr);
        storage::StorageStatus::Use(nullptr);
    }
    UsedStorage(const UsedStorage&) = delete;
    UsedStorage& operator=(const UsedStorage&) = delete;
};

// Every file and folder the game reads and writes, as the data path gives them.
std::vector<std::filesystem::path> StoredPaths(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths{folder};
    for (const auto& file : storage::PreferenceStore::Files(folder)) {
        paths.push_back(file);
    }
    const std::filesystem::path catalogue = game::CatalogueFolder();
    paths.insert(paths.end(), {game::ProfileFile(), catalogue.parent_path().parent_path(),
                               catalogue.parent_path(), game::CatalogueFile()});
    return paths;
}

// The window and the renderer, or their headless back ends. A player who asked for a window
// and cannot have one is told so, never sent silently to a headless run.
std::optional<int> InstallModules(engine::Engine& engine, const CommandLine& options,
                                  const std::filesystem::path& folder) {
    std::unique_ptr<engine::platform::PlatformModule> platform;
    std::unique_ptr<engine::render::RenderDevice> device;
    if (options.headless) {
        platform = engine::platform::PlatformModule::CreateHeadless();
        device = engine::render::CreateNullDevice();
    } else {
        engine::platform::WindowSettings window;
        window.placementFile = folder / "window.json";
        std::string error;
        // A screenshot needs no one to look at the window, so an invisible one will do.
        platform = engine::platform::PlatformModule::OpenWindow(
            window, options.screenshot.has_value(), &error);
        if (!platform) {
            return Refuse("cannot open a window: " + error +
                          "; to play without one, start with --headless");
        }
        device = engine::render::CreateGlDevice(&error);
        if (!device) {
            return Refuse("cannot draw in the window: " + error +
                          "; to play without one, start with --headless");
        }
    }
    engine.InstallModule(engine::ModuleSlot::Platform, std::move(platform));
    engine.InstallModule(engine::ModuleSlot::Render, GameRenderer(std::move(device)));
    return std::nullopt;
}

// Runs `frames` frames, saves the last one as a PNG, then quits as a player would.
int RunForScreenshot(RunLoop& loop, engine::Engine& engine, const std::string& file, int frames) {
    for (int frame = 1; frame < frames; ++frame) {
        if (!loop.RunFrame()) {
            return RefuseLogged("the game ended before the screenshot frame");
        }
    }
    auto* render = engine.GetModule<engine::render::RenderModule>();
    std::error_code fault;
    auto path = std::filesystem::absolute(file, fault);
    render->RequestScreenshot(fault ? std::filesystem::path(file) : path);
    loop.Run(1);
    if (render->screenshotWritten() != true) {
        return RefuseLogged("cannot save the screenshot " + file);
    }
    engine::Debug::Log("Screenshot saved to " + file);
    return 0;
}

int Play(const CommandLine& options, const std::filesystem::path& folder,
         engine::LogCapture* capture) {
    // Made before the engine and opened once the data path is known: the engine's last
    // callbacks may still store settings.
    std::unique_ptr<storage::PreferenceStore> store;
    storage::StorageStatus status;
    std::optional<UsedStorage> storage;

    std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::EngineSettings settings;
    settings.seed = seed;
    // A player at a window gets links opened in the browser; other runs only record them.
    if (!options.headless) {
        settings.application.urlOpening = engine::UrlOpening::SystemOpener;
    }
    engine::Engine engine(settings);
    engine::PhysicsModule::Install();
    engine::ui::UiModule::Install();
    engine::Application::SetPersistentDataPath(folder.string());

    // A file the player's account may not use is the player's set-up, not damage: nothing is
    // moved aside or reset for it.
    for (const auto& path : StoredPaths(folder)) {
        if (auto problem = storage::AccessProblem(path)) {
            return RefuseLogged(
                "cannot use the saves: " + *problem +
                "; give your user read and write permission (chmod u+rw), or choose another "
                "folder with --data-dir DIR");
        }
    }
    // The folder is locked: no write can be under way, so every temporary file is a leftover.
    storage::RemoveStaleTemporaryFiles(folder);
    storage::RemoveStaleTemporaryFiles(game::CatalogueFolder());

    store = storage::PreferenceStore::Open(folder);
    if (!store->persistent()) {
        return RefuseLogged("cannot open the settings store " + store->openError() +
                            "; free some disk space, move it out of the way if it is not the "
                            "game's, check that the folder is writable, or choose another folder "
                            "with --data-dir DIR");
    }
    storage.emplace(*store, status);
    engine::Debug::Log("Seed " + std::to_string(seed));
    if (auto refusal = InstallModules(engine, options, folder)) {
        return *refusal;
    }
    engine.InstallModule(engine::ModuleSlot::Audio,
                         std::make_unique<engine::audio::AudioModule>(AudioSettingsFor(options)));

    if (auto error = content::Install()) {
        const char* contentFolder = std::getenv("KESTROVA_CONTENT_DIR");
        bool ownContent = contentFolder != nullptr && *contentFolder != '\0';
        return RefuseLogged("the game content is invalid: " + *error +
                            (ownContent ? "; fix the files in KESTROVA_CONTENT_DIR, or unset it "
                                          "to play the built-in content"
                                        : "; reinstall the game"));
    }
    BeginGame(engine);

    RunLoop loop(engine);
    if (options.autoplay) {
        AutoplaySettings bot;
        bot.missions = *options.autoplay;
        if (!options.headless) {
            bot = WatchedAutoplay(bot);
        }
        // With --screenshot the bot's run is seen at frame --frames; it plays on after it.
        std::function<void(std::int64_t)> beforeFrame;
        auto* render = engine.GetModule<engine::render::RenderModule>();
        if (options.screenshot && render) {
            std::error_code fault;
            auto path = std::filesystem::absolute(*options.screenshot, fault);
            beforeFrame = [render, path, at = *options.frames](std::int64_t frame) {
                if (frame == at) {
                    render->RequestScreenshot(path);
                }
            };
        }
        if (int failed = RunAutoplay(loop, bot, std::cout, std::cerr, beforeFrame)) {
            return failed;
        }
        if (options.screenshot && (!render || render->screenshotWritten() != true)) {
            return RefuseLogged("cannot save the screenshot " + *options.screenshot);
        }
    } else if (options.screenshot) {
        if (int refused = RunForScreenshot(loop, engine, *options.screenshot, *options.frames)) {
            return refused;
        }
    } else if (capture != nullptr) {
        ControlContext context{loop, *capture};
        RunControlSession(context, STDIN_FILENO, STDOUT_FILENO);
    } else {
        loop.Run(options.frames);
    }
    return status.ok() ? 0 : kExitSaveFailed;
}

}  // namespace

std::unique_ptr<engine::render::RenderModule> GameRenderer(
    std::unique_ptr<engine::render::RenderDevice> device) {
    auto render = std::make_unique<engine::render::RenderModule>(std::move(device));
    render->SetMeshSource(content::BuildModel);
    render->SetTerrainLooks(content::TerrainLook);
    engine::render::DrawUiModule(*render);
    return render;
}

void BeginGame(engine::Engine& engine) {
    content::AddGeneratedSounds(engine.GetModule<engine::audio::AudioModule>()->clips(),
                                content::Campaign());
    content::AddGeneratedSprites(*engine.GetModule<engine::render::RenderModule>(),
                                 content::InstalledSpriteContent());
    engine::QualitySettings::SetQualityLevel(game::GlobalValue::SelectQuality());
    engine::SceneManager::LoadScene(content::FirstScene());
}

engine::audio::AudioSettings AudioSettingsFor(const CommandLine& options) {
    engine::audio::AudioSettings audio;
    audio.backEnd = options.headless ? engine::audio::AudioBackEndKind::Silent
                                     : engine::audio::AudioBackEndKind::Mixer;
    if (!options.control) {
        audio.playsKept = 0;
    }
    return audio;
}

int Launch(const CommandLine& options) {
    if (options.screenshot && options.headless) {
        return Refuse("--screenshot needs a window; drop --headless");
    }
    // Taken first so that "logs" also reports the start-up lines. A client
    // that never asks for them gets the newest lines only.
    std::optional<engine::LogCapture> capture;
    if (options.control) {
        capture.emplace(kLogLinesKept);
    }

    auto folder = storage::ResolveDataFolder(options.dataDir);
    if (!folder) {
        return Refuse("no data folder: start with --data-dir DIR or set KESTROVA_DATA_DIR");
    }
    std::error_code fault;
    if (auto absolute = std::filesystem::absolute(*folder, fault); !fault) {
        folder = absolute;
    }
    if (!storage::CreateDirectories(*folder)) {
        return Refuse("cannot use the data folder " + folder->string() +
                      "; choose another with --data-dir DIR");
    }
    std::string error;
    storage::LockRefusal refusal{};
    auto lock = storage::DataFolderLock::Acquire(*folder, &error, &refusal);
    if (!lock) {
        return Refuse(error + (refusal == storage::LockRefusal::HeldByAnotherGame
                                   ? "; quit that game first, or start this one with --data-dir DIR"
                                   : "; remove it or fix its permissions (the game makes a new "
                                     "one), or choose another folder with --data-dir DIR"));
    }
    engine::LogOutput::OpenFile(*folder);
    int exitCode = Play(options, *folder, capture ? &*capture : nullptr);
    engine::LogOutput::CloseFile();
    return exitCode;
}

}  // namespace app
