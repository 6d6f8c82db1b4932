#include "app/started_game.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "content/animal_models.h"
#include "content/game_content.h"
#include "content/generated_sounds.h"
#include "content/generated_sprites.h"
#include "content/options_loader.h"
#include "content/showcase_scene.h"
#include "content/splash_scene.h"
#include "content/terrain_looks.h"
#include "content/ui_content.h"
#include "engine/audio/audio_module.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_devices.h"
#include "engine/render/render_module.h"
#include "engine/render/ui_drawing.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_module.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"
#include "game/state/settings_store.h"

namespace app {
namespace {

namespace storage = engine::storage;

// A place in the data folder where the game keeps something, and what belongs there.
struct Place {
    std::filesystem::path path;
    const char* what;
    storage::EntryKind kind = storage::EntryKind::File;
};

// Every place the game opens, creates or renames something in, as the data path gives them;
// a folder before what is in it.
std::vector<Place> Places(const std::filesystem::path& folder) {
    const auto database = storage::PreferenceStore::Files(folder);
    std::vector<Place> places{{database.front(), "a settings database"}};
    for (auto journal = database.begin() + 1; journal != database.end(); ++journal) {
        places.push_back({*journal, "a settings journal"});
    }
    places.push_back({game::ProfileFile(), "a save file"});
    places.push_back({game::SettingsStore::File(folder), "a save file"});
    places.push_back({game::SettingsStore::OldWindowFile(folder), "a save file"});
    places.push_back({storage::DataFolderLock::File(folder), "a lock file"});
    for (const auto& log : engine::LogOutput::Files(folder)) {
        places.push_back({log, "a log file"});
    }
    const std::filesystem::path catalogue = game::CatalogueFolder();
    places.push_back(
        {catalogue.parent_path().parent_path(), "a folder", storage::EntryKind::Folder});
    places.push_back({catalogue.parent_path(), "a folder", storage::EntryKind::Folder});
    places.push_back({game::CatalogueFile(), "a save file"});
    return places;
}

// A link, a pipe, a device or a folder where a file belongs is the player's doing, not damage:
// the game would write through it, hang on it or lose it, so it starts only once it is gone.
std::optional<StartRefusal> OddPlace(const std::filesystem::path& folder) {
    for (const Place& place : Places(folder)) {
        if (auto odd = storage::OddEntry(place.path, place.kind)) {
            return StartRefusal{place.path.string() + " is " + *odd + ", not " + place.what +
                                    "; move it out of the data folder and start again",
                                false};
        }
    }
    return std::nullopt;
}

// Every file and folder the game reads and writes, as the data path gives them.
std::vector<std::filesystem::path> StoredPaths(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths{folder};
    for (const auto& file : storage::PreferenceStore::Files(folder)) {
        paths.push_back(file);
    }
    const std::filesystem::path catalogue = game::CatalogueFolder();
    paths.insert(paths.end(), {game::ProfileFile(), game::SettingsStore::File(folder),
                               catalogue.parent_path().parent_path(), catalogue.parent_path(),
                               game::CatalogueFile()});
    return paths;
}

// The language of the run: the command line's, else the settings'. A language the settings
// name and the content has no texts for (its file taken away) is no reason not to play.
std::string RunLanguage(const CommandLine& options, const game::Settings& settings) {
    if (options.language) {
        return *options.language;
    }
    if (!content::HasLanguage(settings.language)) {
        engine::Debug::LogWarning("the settings choose the language \"" + settings.language +
                                  "\", which has no texts; the game plays in English");
        return std::string(content::kEnglish);
    }
    return settings.language;
}

// The renderer on `device`, drawing the game's models, terrain looks and UI.
std::unique_ptr<engine::render::RenderModule> GameRenderer(
    std::unique_ptr<engine::render::RenderDevice> device) {
    auto render = std::make_unique<engine::render::RenderModule>(std::move(device));
    render->SetMeshSource(content::BuildModel);
    render->SetSkinnedSource(content::BuildSkinnedModel);
    render->SetTerrainLooks(content::TerrainLook);
    engine::render::DrawUiModule(*render);
    return render;
}

// The window and the renderer, or their headless back ends. A player who asked for a window
// and cannot have one is told so, never sent silently to a headless run.
std::optional<StartRefusal> InstallModules(engine::Engine& engine, const CommandLine& options,
                                           const game::Settings& settings) {
    std::unique_ptr<engine::platform::PlatformModule> platform;
    std::unique_ptr<engine::render::RenderDevice> device;
    if (options.headless) {
        platform = engine::platform::PlatformModule::CreateHeadless();
        if (options.screen) {
            std::string unused;
            platform->Resize(*options.screen, &unused);
        }
        device = engine::render::CreateNullDevice();
    } else {
        engine::platform::WindowSettings window;
        window.vsync = settings.vsync;
        if (options.screen) {
            // Neither the settings nor the person watching changes a replay's screen.
            window.width = options.screen->x;
            window.height = options.screen->y;
            window.resizable = false;
        } else {
            window.mode = settings.windowMode;
            window.width = settings.resolution.x;
            window.height = settings.resolution.y;
        }
        const engine::render::RenderDeviceKind* kind =
            options.renderer ? engine::render::FindRenderDeviceKind(*options.renderer) : nullptr;
        if (kind == nullptr) {
            kind = &engine::render::DefaultRenderDeviceKind();
        }
        window.context = kind->context;
        window.pointerShown = !options.touchOnly;
        std::string error;
        // A screenshot needs no one to look at the window, so an invisible one will do.
        platform = engine::platform::PlatformModule::OpenWindow(
            window, options.screenshot.has_value(), &error);
        if (!platform) {
            return StartRefusal{
                "cannot open a window: " + error + "; to play without one, start with --headless",
                false};
        }
        device = kind->create(&error);
        if (!device) {
            return StartRefusal{"cannot draw in the window: " + error +
                                    "; to play without one, start with --headless",
                                false};
        }
    }
    platform->devices().SetTouchOnly(options.touchOnly);
    engine.InstallModule(engine::ModuleSlot::Platform, std::move(platform));
    auto renderer = GameRenderer(std::move(device));
    // Nobody sees a headless run's frames: none is built, and the UI lays out when asked.
    renderer->SetBuildsFrames(!options.headless);
    if (auto* ui = engine.GetModule<engine::ui::UiModule>()) {
        ui->SetBuildsDrawList(!options.headless);
    }
    engine.InstallModule(engine::ModuleSlot::Render, std::move(renderer));
    return std::nullopt;
}

// Once the modules and the content are installed: the generated sounds and sprites, the stored
// quality (it counts from the first frame, not only once the settings window opens) and the
// first scene.
void BeginGame(engine::Engine& engine, const CommandLine& options) {
    content::AddGeneratedSounds(engine.GetModule<engine::audio::AudioModule>()->clips(),
                                content::Campaign());
    content::AddGeneratedSprites(*engine.GetModule<engine::render::RenderModule>(),
                                 content::InstalledSpriteContent());
    engine::QualitySettings::SetQualityLevel(options.quality ? *options.quality
                                                             : game::GlobalValue::SelectQuality());
    // Only a player's own start in a window: headless frames are not drawn, frames stepped by
    // a control client last as long as the client waits, and a scripted run (the bot, a
    // screenshot at frame N, a recording, a replay) must not wait a machine-dependent number
    // of frames behind the splash.
    content::ProbeQualityAtFirstStart(!options.headless && !options.quality && !options.control &&
                                      !options.autoplay && !options.screenshot && !options.record &&
                                      !options.replay && !options.showcase);
    engine::SceneManager::LoadScene(
        options.showcase ? content::RegisterShowcase(*options.showcase, options.showcaseGait)
                         : content::FirstScene());
}

StartRefusal InvalidContent(const std::string& error) {
    const char* contentFolder = std::getenv("KESTROVA_CONTENT_DIR");
    const bool ownContent = contentFolder != nullptr && *contentFolder != '\0';
    return StartRefusal{"the game content is invalid: " + error +
                        (ownContent ? "; fix the files in KESTROVA_CONTENT_DIR, or unset it "
                                      "to play the built-in content"
                                    : "; reinstall the game")};
}

}  // namespace

std::unique_ptr<StartedGame> StartedGame::Start(const CommandLine& options,
                                                const std::filesystem::path& folder,
                                                StartRefusal* refusal, const ClaimFolder& claim) {
    std::unique_ptr<StartedGame> game(new StartedGame(options));
    if (auto refused = game->Begin(options, folder, claim)) {
        *refusal = std::move(*refused);
        return nullptr;
    }
    return game;
}

StartedGame::StartedGame(const CommandLine& options) {
    engine::EngineSettings settings;
    settings.seed = options.seed ? *options.seed : std::random_device{}();
    // A player at a window gets links opened in the browser; other runs only record them.
    if (!options.headless) {
        settings.application.urlOpening = engine::UrlOpening::SystemOpener;
    }
    m_engine = std::make_unique<engine::Engine>(settings);
}

// The game lets go of the store and the save status only once the engine, whose last
// callbacks still use them, has gone.
StartedGame::~StartedGame() {
    m_loop.reset();
    m_engine.reset();
    if (game::SettingsStore::Current() == &m_settings) {
        game::SettingsStore::Use(nullptr);
    }
    if (m_storageInUse) {
        storage::Preferences::Use(nullptr);
        storage::StorageStatus::Use(nullptr);
    }
}

std::optional<StartRefusal> StartedGame::Begin(const CommandLine& options,
                                               const std::filesystem::path& folder,
                                               const ClaimFolder& claim) {
    engine::PhysicsModule::Install();
    engine::ui::UiModule& ui = engine::ui::UiModule::Install();
    engine::Application::SetPersistentDataPath(folder.string());
    if (auto refusal = OddPlace(folder)) {
        return refusal;
    }
    if (claim) {
        if (auto refusal = claim()) {
            return refusal;
        }
    }

    // A file the player's account may not use is the player's set-up, not damage: nothing is
    // moved aside or reset for it.
    for (const auto& path : StoredPaths(folder)) {
        if (auto problem = storage::AccessProblem(path)) {
            return StartRefusal{
                "cannot use the saves: " + *problem +
                "; give your user read and write permission (chmod u+rw), or choose another "
                "folder with --data-dir DIR"};
        }
    }
    // The folder is locked: no write can be under way, so every temporary file is a leftover.
    storage::RemoveStaleTemporaryFiles(folder);
    storage::RemoveStaleTemporaryFiles(game::CatalogueFolder());

    m_store = storage::PreferenceStore::Open(folder);
    if (!m_store->persistent()) {
        return StartRefusal{"cannot open the settings store " + m_store->openError() +
                            "; free some disk space, move it out of the way if it is not the "
                            "game's, check that the folder is writable, or choose another folder "
                            "with --data-dir DIR"};
    }
    storage::Preferences::Use(m_store.get());
    storage::StorageStatus::Use(&m_status);
    m_storageInUse = true;
    engine::Debug::Log("Seed " + std::to_string(m_engine->settings().seed));
    // The window opens as the settings say, so they are read before it, and their defaults
    // before them.
    std::string optionsError;
    const content::OptionsContent* choices = content::InstalledOptions(&optionsError);
    if (choices == nullptr) {
        return InvalidContent(optionsError);
    }
    m_settings.Load(folder, choices->defaults);
    game::SettingsStore::Use(&m_settings);
    if (auto refusal = InstallModules(*m_engine, options, m_settings.values())) {
        return refusal;
    }
    // Laid out for the screen it is drawn on from the first frame, headless runs included.
    ui.SetScreenSize(
        glm::vec2(m_engine->GetModule<engine::platform::PlatformModule>()->drawableSize()));
    m_engine->InstallModule(engine::ModuleSlot::Audio, std::make_unique<engine::audio::AudioModule>(
                                                           AudioSettingsFor(options)));

    if (options.language && !content::HasLanguage(*options.language)) {
        return StartRefusal{"no texts in the language \"" + *options.language +
                            "\"; choose --language en or --language pseudo, or add its strings "
                            "file (strings/" +
                            *options.language + ".json) to KESTROVA_CONTENT_DIR"};
    }
    if (auto error = content::Install(RunLanguage(options, m_settings.values()))) {
        return InvalidContent(*error);
    }
    m_settings.ApplyBindings();
    ui.SetUserScale(m_settings.values().uiScale);
    BeginGame(*m_engine, options);
    m_loop.emplace(*m_engine);
    // A replay's window is the recording's, never one to remember.
    const bool keepWindow = !options.screen.has_value();
    m_loop->AtEnd([this, keepWindow] {
        auto* platform = m_engine->GetModule<engine::platform::PlatformModule>();
        if (keepWindow && platform != nullptr && platform->windowed()) {
            m_settings.KeepWindow(platform->windowedSize(), platform->windowMode());
        }
        m_settings.Flush();
    });
    return std::nullopt;
}

}  // namespace app
