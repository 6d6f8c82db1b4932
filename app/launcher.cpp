#include "app/launcher.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/control_session.h"
#include "app/replay.h"
#include "app/run_loop.h"
#include "app/run_recorder.h"
#include "app/started_game.h"
#include "engine/audio/audio_module.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_data_folder.h"
#include "engine/render/render_module.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"

namespace app {
namespace {

namespace storage = engine::storage;

// Log lines a control client may fetch with "logs"; older ones are dropped.
constexpr std::size_t kLogLinesKept = 10000;

constexpr int kExitSaveFailed = 3;

// Once the log file is open, a refusal goes there as well; the terminal gets it once, as the
// message line.
int RefuseLogged(std::string_view message) {
    engine::LogOutput::SetStandardError(false);
    engine::Debug::LogError(message);
    engine::LogOutput::SetStandardError(true);
    return Refuse(message);
}

// The --screenshot file as the renderer is asked for it: absolute where it can be made so,
// else as given.
std::filesystem::path ScreenshotPath(const std::string& file) {
    std::error_code fault;
    auto path = std::filesystem::absolute(file, fault);
    return fault ? std::filesystem::path(file) : path;
}

// Once the frame that was to save `file` has run: 0 when it was saved, else the refusal.
int ScreenshotOutcome(const engine::render::RenderModule* render, const std::string& file) {
    if (render == nullptr || render->screenshotWritten() != true) {
        return RefuseLogged("cannot save the screenshot " + file);
    }
    engine::Debug::Log("Screenshot saved to " + file);
    return 0;
}

// Runs `frames` frames, saves the last one as a PNG, then quits as a player would.
int RunForScreenshot(RunLoop& loop, engine::Engine& engine, const std::string& file, int frames) {
    for (int frame = 1; frame < frames; ++frame) {
        if (!loop.RunFrame()) {
            return RefuseLogged("the game ended before the screenshot frame");
        }
    }
    auto* render = engine.GetModule<engine::render::RenderModule>();
    render->RequestScreenshot(ScreenshotPath(file));
    loop.Run(1);
    return ScreenshotOutcome(render, file);
}

// The folder's lock, then the log file in it: once the game has found nothing odd there.
std::optional<StartRefusal> ClaimDataFolder(const std::filesystem::path& folder,
                                            std::optional<storage::DataFolderLock>* lock) {
    std::string error;
    storage::LockRefusal refusal{};
    *lock = storage::DataFolderLock::Acquire(folder, &error, &refusal);
    if (!*lock) {
        return StartRefusal{
            error + (refusal == storage::LockRefusal::HeldByAnotherGame
                         ? "; quit that game first, or start this one with --data-dir DIR"
                         : "; remove it or fix its permissions (the game makes a new "
                           "one), or choose another folder with --data-dir DIR"),
            false};
    }
    engine::LogOutput::OpenFile(folder);
    return std::nullopt;
}

// The head's settings: how the run was started, and what of the environment changes its play.
RecordingHead RecordingHeadOf(const CommandLine& options) {
    RecordingHead head;
    const auto number = [](const std::optional<int>& n) { return n ? Json(*n) : Json(); };
    head.settings = {{"arguments", options.arguments},
                     {"headless", options.headless},
                     {"control", options.control},
                     {"autoplay", number(options.autoplay)},
                     {"frames", number(options.frames)}};
    const char* ads = std::getenv("KESTROVA_ADS");
    head.environment = {{"KESTROVA_ADS", ads != nullptr ? Json(ads) : Json()}};
    return head;
}

// A run that failed keeps its recording for whoever looks into it: one in the data folder's
// replays/ moves next to the log, where the newest-few rule does not reach it; one the player
// named stays where it is. The message names it.
void KeepRecording(const RunRecorder& recorder, const std::filesystem::path& folder) {
    std::filesystem::path kept = recorder.file();
    if (kept.parent_path() == folder / "replays") {
        std::error_code fault;
        std::filesystem::rename(kept, folder / kept.filename(), fault);
        if (!fault) {
            kept = folder / kept.filename();
        }
    }
    const std::string message = "the run's recording is kept as " + kept.string() +
                                "; replay it with kestrova --replay " + kept.string();
    engine::Debug::LogWarning(message);
    std::cerr << "kestrova: " << message << "\n";
}

// The recorded run an engine assertion ends, and its data folder.
struct Fault {
    RunRecorder* recorder = nullptr;
    std::filesystem::path folder;
};
Fault g_fault;

void KeepRecordingOnAssertion() {
    if (g_fault.recorder != nullptr) {
        g_fault.recorder->Flush();
        KeepRecording(*g_fault.recorder, g_fault.folder);
    }
}

int Play(StartedGame& game, const CommandLine& options, engine::LogCapture* capture,
         RunRecorder* recorder) {
    engine::Engine& engine = game.engine();
    RunLoop& loop = game.loop();
    if (options.autoplay) {
        AutoplaySettings bot;
        bot.missions = *options.autoplay;
        bot.touch = options.touchOnly;
        if (!options.headless) {
            bot = WatchedAutoplay(bot);
        }
        if (recorder != nullptr) {
            bot.clicksJournal = recorder->Journal();
        }
        // With --screenshot the bot's run is seen at frame --frames; it plays on after it.
        std::function<void(std::int64_t)> beforeFrame;
        auto* render = engine.GetModule<engine::render::RenderModule>();
        if (options.screenshot && render) {
            beforeFrame = [render, path = ScreenshotPath(*options.screenshot),
                           at = *options.frames](std::int64_t frame) {
                if (frame == at) {
                    render->RequestScreenshot(path);
                }
            };
        }
        if (int failed = RunAutoplay(loop, bot, std::cout, std::cerr, beforeFrame)) {
            return failed;
        }
        if (options.screenshot) {
            if (int refused = ScreenshotOutcome(render, *options.screenshot)) {
                return refused;
            }
        }
    } else if (options.screenshot) {
        if (int refused = RunForScreenshot(loop, engine, *options.screenshot, *options.frames)) {
            return refused;
        }
    } else if (capture != nullptr) {
        ControlContext context{loop, *capture,
                               recorder ? recorder->Journal() : ControlProtocol::Journal()};
        RunControlSession(context, STDIN_FILENO, STDOUT_FILENO);
    } else {
        loop.Run(options.frames);
    }
    return game.saved() ? 0 : kExitSaveFailed;
}

}  // namespace

engine::audio::AudioSettings AudioSettingsFor(const CommandLine& options) {
    engine::audio::AudioSettings audio;
    audio.backEnd = options.headless ? engine::audio::kSilentBackEnd : engine::audio::kMixerBackEnd;
    if (!options.control) {
        audio.playsKept = 0;
    }
    return audio;
}

int Refuse(std::string_view message) {
    std::cerr << "kestrova: " << message << "\n";
    return 1;
}

int Launch(const CommandLine& options) {
    if (options.replay) {
        return RunReplay(options);
    }
    if (options.screenshot && options.headless) {
        return Refuse("--screenshot needs a window; drop --headless");
    }
    // Taken first so that "logs" also reports the start-up lines. A client
    // that never asks for them gets the newest lines only.
    std::optional<engine::LogCapture> capture;
    if (options.control) {
        capture.emplace(kLogLinesKept);
    }
    std::unique_ptr<RunRecorder> recorder;
    RunParts parts;
    parts.claimed = [&](const std::filesystem::path& folder) -> std::optional<StartRefusal> {
        if (!options.record && !options.autoplay) {
            return std::nullopt;
        }
        std::string error;
        recorder = RunRecorder::Create(
            options.record ? std::filesystem::path(*options.record) : NewAutoplayRecording(folder),
            folder, &error);
        if (!recorder && options.record) {
            return StartRefusal{error + "; choose another file with --record FILE"};
        }
        if (!recorder) {
            engine::Debug::LogWarning(error + "; the bot plays unrecorded");
            return std::nullopt;
        }
        g_fault = {recorder.get(), folder};
        engine::SetAssertionHook(KeepRecordingOnAssertion);
        return std::nullopt;
    };
    parts.play = [&](StartedGame& game) {
        if (recorder) {
            recorder->Attach(game.engine(), game.loop(), RecordingHeadOf(options));
        }
        const int played = Play(game, options, capture ? &*capture : nullptr, recorder.get());
        if (recorder) {
            recorder->Detach();
        }
        return played;
    };
    parts.gone = [&](int exitCode, const std::filesystem::path& folder) {
        if (recorder) {
            recorder->End(folder, exitCode);
            if (options.autoplay && exitCode != 0) {
                KeepRecording(*recorder, folder);
            }
        }
        return exitCode;
    };
    const int exitCode = LaunchWith(options, parts);
    engine::SetAssertionHook(nullptr);
    g_fault = {};
    return exitCode;
}

int LaunchWith(const CommandLine& options, const RunParts& parts) {
    // The game's debug lines are for the log file; a player's terminal shows what went wrong.
    engine::LogOutput::SetStandardErrorLevel(options.verbose ? engine::LogLevel::Info
                                                             : engine::LogLevel::Warning);
    auto folder =
        storage::ResolveDataFolder(options.dataDir, engine::platform::AppDataFolder("kestrova"));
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
    // A player may keep the folder elsewhere behind a link. Resolved once, so that every file is
    // checked and opened where it really is, and a link changed during the run changes nothing.
    auto resolved = std::filesystem::canonical(*folder, fault);
    if (fault) {
        return Refuse("cannot use the data folder " + folder->string() + ": " + fault.message() +
                      "; choose another with --data-dir DIR");
    }
    // Made before the game, so that it is released only once the game has saved and gone.
    std::optional<storage::DataFolderLock> lock;
    StartRefusal refusal;
    auto game =
        StartedGame::Start(options, resolved, &refusal, [&]() -> std::optional<StartRefusal> {
            if (auto refused = ClaimDataFolder(resolved, &lock)) {
                return refused;
            }
            return parts.claimed ? parts.claimed(resolved) : std::nullopt;
        });
    int exitCode = 0;
    if (!game) {
        exitCode = refusal.logged ? RefuseLogged(refusal.message) : Refuse(refusal.message);
    } else {
        exitCode = parts.play(*game);
        game.reset();
        if (parts.gone) {
            exitCode = parts.gone(exitCode, resolved);
        }
    }
    game.reset();
    engine::LogOutput::CloseFile();
    return exitCode;
}

}  // namespace app
