#include "app/replay.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "app/command_line.h"
#include "app/control_session.h"
#include "app/launcher.h"
#include "app/quit_signal.h"
#include "app/recording.h"
#include "app/run_loop.h"
#include "app/run_recorder.h"
#include "app/started_game.h"
#include "app/state_checkpoint.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/device_input.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_module.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Log lines a replayed op that fetches them may take; nobody reads them.
constexpr std::size_t kLogLinesKept = 100;

struct Difference {
    std::int64_t frame = 0;
    std::string part;
    std::string what;
};

// The first part whose fingerprints differ, in the recording's order of parts.
std::optional<std::string> FirstDifferentPart(const Json& recorded, const Json& replayed) {
    for (const auto& [part, print] : recorded.items()) {
        if (!replayed.contains(part) || replayed[part] != print) {
            return part;
        }
    }
    for (const auto& [part, print] : replayed.items()) {
        if (!recorded.contains(part)) {
            return part;
        }
    }
    return std::nullopt;
}

// Feeds each frame what the recording says it got, and compares what it read and left.
class Replayer final : public FrameWatcher {
public:
    Replayer(RecordingReader& reader, engine::Engine& engine,
             std::function<void(std::int64_t)> beforeFrame)
        : m_reader(reader), m_engine(engine), m_beforeFrame(std::move(beforeFrame)) {}

    const FrameRecords& Load(std::int64_t frame) {
        if (frame != m_loaded) {
            m_records = m_reader.Take(frame);
            m_loaded = frame;
        }
        return m_records;
    }

    std::optional<double> BeforeFrame(std::int64_t frame) override {
        const FrameRecords& records = Load(frame);
        auto* platform = m_engine.GetModule<engine::platform::PlatformModule>();
        if (records.screen) {
            std::string error;
            if (!platform->Resize(*records.screen, &error)) {
                Differ(frame, "screen", "the screen cannot take the recorded size: " + error);
            }
        }
        for (const auto& event : records.devices) {
            platform->devices().Deliver(event);
        }
        if (m_beforeFrame) {
            m_beforeFrame(frame);
        }
        // A window's frames last as long as they did; a headless run's a fixed 60th.
        if (m_reader.head().windowed && records.seconds) {
            return records.seconds;
        }
        return m_engine.settings().frameDeltaTime;
    }

    void AfterFrame(std::int64_t frame, double) override {
        m_frames = frame;
        const FrameRecords& records = Load(frame);
        if (!m_difference && records.input && *records.input != InputFingerprint()) {
            Differ(frame, "input",
                   "the input frame " + std::to_string(frame) +
                       " read differs from the recording's (its device events or ops differ)");
        }
        if (!m_difference && records.check) {
            ++m_checks;
            if (auto part = FirstDifferentPart(*records.check, StateCheckpoint())) {
                Differ(frame, *part,
                       "the state's \"" + *part + "\" differs from the recording's" +
                           (m_matched > 0
                                ? " (the check at frame " + std::to_string(m_matched) + " matched)"
                                : ""));
            } else {
                m_matched = frame;
            }
        }
        if (m_engine.quitRequested()) {
            m_finalState = StateCheckpoint();
        }
    }

    void QuitAsked() override {}

    void Differ(std::int64_t frame, std::string part, std::string what) {
        if (!m_difference) {
            m_difference = Difference{frame, std::move(part), std::move(what)};
        }
    }
    const std::optional<Difference>& difference() const { return m_difference; }
    std::int64_t frames() const { return m_frames; }
    int checks() const { return m_checks; }
    const std::optional<Json>& finalState() const { return m_finalState; }

private:
    RecordingReader& m_reader;
    engine::Engine& m_engine;
    std::function<void(std::int64_t)> m_beforeFrame;
    FrameRecords m_records;
    std::int64_t m_loaded = -1;
    std::int64_t m_frames = 0;
    std::int64_t m_matched = 0;
    int m_checks = 0;
    std::optional<Difference> m_difference;
    std::optional<Json> m_finalState;
};

enum class End { Matched, Differs, CutShort, Stopped };

struct Outcome {
    End end = End::Matched;
    std::optional<Difference> difference;
    std::int64_t frames = 0;
    int checks = 0;
};

// The replayed run's frames, ops and checks, up to the recording's end or where it stops.
int PlayBack(StartedGame& game, RecordingReader& reader, const CommandLine& options,
             Outcome& outcome) {
    engine::Engine& engine = game.engine();
    RunLoop& loop = game.loop();
    auto* platform = engine.GetModule<engine::platform::PlatformModule>();
    platform->devices().SetDevicesHeard(false);
    engine::LogCapture logs(kLogLinesKept);
    ControlContext context{loop, logs};
    const ControlProtocol protocol = StandardProtocol(context);
    std::function<void(std::int64_t)> beforeFrame;
    auto* render = engine.GetModule<engine::render::RenderModule>();
    if (options.screenshot && render != nullptr) {
        beforeFrame = [render, path = fs::absolute(*options.screenshot),
                       at = *options.frames](std::int64_t frame) {
            if (frame == at) {
                render->RequestScreenshot(path);
            }
        };
    }
    Replayer replayer(reader, engine, beforeFrame);
    loop.Watch(&replayer);
    while (!loop.ended() && !replayer.difference()) {
        const std::int64_t frame = engine::Time::frameCount() + 1;
        const FrameRecords& records = replayer.Load(frame);
        if (records.empty() && reader.exhausted()) {
            if (!reader.end() && frame > reader.lastFrame()) {
                outcome.end = End::CutShort;
                break;
            }
            if (reader.end() && frame > (*reader.end()).value("frame", std::int64_t{0})) {
                replayer.Differ(frame - 1, "end",
                                "the recorded run ended at frame " +
                                    (*reader.end())["frame"].dump() + "; the replay's goes on");
                break;
            }
        }
        for (const Json& op : records.ops) {
            // A test's crash point or a screenshot is no run's input: never played back.
            if (!IsRecordedOp(op)) {
                replayer.Differ(frame, "op",
                                "the recording has an op no run records: " +
                                    op.dump(-1, ' ', false, Json::error_handler_t::replace));
                break;
            }
            protocol.Handle(op.dump(-1, ' ', false, Json::error_handler_t::replace));
            if (loop.ended() || replayer.difference()) {
                break;
            }
        }
        if (loop.ended() || replayer.difference()) {
            break;
        }
        if (platform->devices().closeAsked() || QuitSignal::Raised()) {
            outcome.end = End::Stopped;
            break;
        }
        loop.RunFrame();
    }
    if (loop.ended() && !replayer.difference()) {
        // Nothing may be left of the recording once the game has quit, but its end.
        const FrameRecords rest = reader.Take(std::numeric_limits<std::int64_t>::max());
        if (!rest.empty()) {
            replayer.Differ(replayer.frames(), "end",
                            "the replay's game quit at frame " + std::to_string(replayer.frames()) +
                                "; the recording goes on");
        } else if (!reader.end()) {
            outcome.end = End::CutShort;
        } else if (const Json& end = *reader.end(); end.value("frame", 0) != replayer.frames()) {
            replayer.Differ(replayer.frames(), "end",
                            "the replay's game quit at frame " + std::to_string(replayer.frames()) +
                                "; the recorded one at frame " + end["frame"].dump());
        } else if (auto part = FirstDifferentPart(end.value("state", Json::object()),
                                                  replayer.finalState().value_or(Json::object()))) {
            replayer.Differ(replayer.frames(), *part,
                            "the end state's \"" + *part + "\" differs from the recording's");
        }
    }
    loop.Watch(nullptr);
    outcome.frames = replayer.frames();
    outcome.checks = replayer.checks();
    outcome.difference = replayer.difference();
    if (outcome.difference) {
        outcome.end = End::Differs;
        return 0;
    }
    if (outcome.end != End::Matched) {
        loop.Quit();  // what was replayed is saved in the replay's folder
    }
    return game.saved() ? 0 : 3;
}

// Once the game has gone: the exit code and the saved files against the recording's end.
void CompareEnd(const RecordingReader& reader, int exitCode, const fs::path& folder,
                Outcome& outcome) {
    if (outcome.end != End::Matched || !reader.end()) {
        return;
    }
    const Json& end = *reader.end();
    const auto differ = [&](std::string part, std::string what) {
        outcome.end = End::Differs;
        outcome.difference = Difference{outcome.frames, std::move(part), std::move(what)};
    };
    // A failed save ends a run with 3, the bot's stall with 1, which a replay has no bot for.
    if ((end.value("exit", 0) == 3) != (exitCode == 3)) {
        differ("saved", end.value("exit", 0) == 3
                            ? "the recorded run could not save; the replay did"
                            : "the replay could not save; the recorded run did");
        return;
    }
    const Json recorded = end.value("files", Json::object());
    const Json replayed = SavedFiles(folder);
    if (auto file = FirstDifferentPart(recorded, replayed)) {
        differ(*file, !replayed.contains(*file) ? "the saved file " + *file + " is missing"
                      : !recorded.contains(*file)
                          ? "the replay saved " + *file + ", which the recorded run did not"
                          : "the saved file " + *file + " differs from the recording's");
    }
}

int Report(const std::string& file, const RecordingReader& reader, const Outcome& outcome) {
    static constexpr const char* kEnds[] = {"matched", "differs", "cut short", "stopped"};
    Json line{{"replayed", file},
              {"frames", outcome.frames},
              {"checks", outcome.checks},
              {"end", kEnds[static_cast<int>(outcome.end)]}};
    if (outcome.difference) {
        line["difference"] = {{"frame", outcome.difference->frame},
                              {"part", outcome.difference->part},
                              {"what", outcome.difference->what}};
    }
    std::cout << RecordingLine(line) << std::flush;
    const std::string frames = std::to_string(outcome.frames);
    switch (outcome.end) {
        case End::Matched:
            return 0;
        case End::Differs:
            std::cerr << "kestrova: the replay differs from " << file << " at frame "
                      << outcome.difference->frame << ": " << outcome.difference->what << "\n";
            return kExitReplayDiffers;
        case End::CutShort:
            std::cerr << "kestrova: " << file << " ends at frame " << reader.lastFrame()
                      << " without the run's end (" << reader.stopReason()
                      << "): the run was cut short; replayed to there, its " << outcome.checks
                      << " checks matched\n";
            return 0;
        case End::Stopped:
            std::cerr << "kestrova: the window was closed at frame " << frames
                      << "; the replay stopped there\n";
            return 0;
    }
    return 0;
}

// Where the replay runs: the folder named, which must hold nothing (a player's saves are never
// written over), or a new temporary one; none, with a refusal, when it cannot be had.
std::optional<fs::path> ReplayFolder(const CommandLine& options, bool* temporary,
                                     std::string* refusal) {
    std::error_code fault;
    if (options.dataDir) {
        const fs::path folder = *options.dataDir;
        if (fs::exists(folder, fault) && !fs::is_empty(folder, fault)) {
            *refusal = "--replay starts from the recorded saves and needs an empty data folder; " +
                       folder.string() + " holds files: name another with --data-dir DIR, or none";
            return std::nullopt;
        }
        return folder;
    }
    const fs::path pattern = fs::temp_directory_path(fault) / "kestrova-replay-XXXXXX";
    std::string name = pattern.string();
    if (fault || ::mkdtemp(name.data()) == nullptr) {
        *refusal =
            "cannot make a temporary data folder for the replay; name one with --data-dir DIR";
        return std::nullopt;
    }
    *temporary = true;
    return fs::path(name);
}

// The recorded saves as regular files of their own, whatever the recorded folder held.
bool RestoreSaves(const RecordingHead& head, const fs::path& folder, std::string* error) {
    std::error_code fault;
    fs::create_directories(folder, fault);
    for (const SaveFile& save : head.saves) {
        const fs::path path = folder / save.file;
        fs::create_directories(path.parent_path(), fault);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(save.bytes.data(), static_cast<std::streamsize>(save.bytes.size()));
        out.close();
        if (fault || !out) {
            *error = "cannot write the recorded save " + path.string();
            return false;
        }
    }
    return true;
}

// The options the recorded run was started with: whatever else they set (the texts' language,
// say) counts in the replay as it did in the run.
CommandLine RecordedOptions(const RecordingHead& head) {
    const Json& arguments = head.settings.value("arguments", Json::array());
    std::vector<std::string> texts{"kestrova"};
    for (const Json& argument : arguments) {
        if (argument.is_string()) {
            texts.push_back(argument.get<std::string>());
        }
    }
    std::vector<const char*> argv;
    for (const std::string& text : texts) {
        argv.push_back(text.c_str());
    }
    std::ostringstream unused;
    ParsedCommandLine parsed =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), unused, unused);
    return parsed.options ? *parsed.options : CommandLine{};
}

}  // namespace

int RunReplay(const CommandLine& options) {
    const std::string file = *options.replay;
    if (options.frames && !options.screenshot) {
        return Refuse("with --replay, --frames only names the --screenshot frame");
    }
    if (options.screenshot && !options.replayWindow) {
        return Refuse("--screenshot with --replay needs --replay-window");
    }
    std::string error;
    auto reader = RecordingReader::Open(file, &error);
    if (!reader) {
        return Refuse(file + " is not a recording to replay: " + error);
    }
    const RecordingHead& head = reader->head();
    if (head.version != BuildVersion()) {
        return Refuse(file + " was recorded by kestrova " + head.version + "; this is " +
                      BuildVersion() + ", which may play it differently: replay it with that one");
    }
    const auto content = content::ContentHash(&error);
    if (!content) {
        return Refuse("cannot read the content: " + error);
    }
    if (head.content != *content) {
        return Refuse(file + " was recorded with other content (" + head.content +
                      "; this game's is " + *content +
                      "): replay it on the content it was made with");
    }
    bool temporary = false;
    std::string refusal;
    const auto folder = ReplayFolder(options, &temporary, &refusal);
    if (!folder) {
        return Refuse(refusal);
    }
    int exitCode = 1;
    if (!RestoreSaves(head, *folder, &error)) {
        exitCode = Refuse(error);
    } else {
        const Json& ads = head.environment.value("KESTROVA_ADS", Json());
        if (ads.is_string()) {
            ::setenv("KESTROVA_ADS", ads.get<std::string>().c_str(), 1);
        } else {
            ::unsetenv("KESTROVA_ADS");
        }
        CommandLine run = RecordedOptions(head);
        run.headless = !options.replayWindow;
        run.dataDir = folder->string();
        run.seed = head.seed;
        run.verbose = options.verbose;
        run.screen = head.screen;
        if (options.renderer) {
            run.renderer = options.renderer;  // how it is drawn, not what happens
        }
        run.screenshot = options.screenshot;
        run.frames = options.frames;
        run.control = false;
        run.autoplay.reset();  // what the bot did is in the recording
        run.record.reset();
        Outcome outcome;
        RunParts parts;
        parts.play = [&](StartedGame& game) {
            const int played = PlayBack(game, *reader, run, outcome);
            auto* render = game.engine().GetModule<engine::render::RenderModule>();
            if (run.screenshot && (render == nullptr || render->screenshotWritten() != true)) {
                std::cerr << "kestrova: cannot save the screenshot " << *run.screenshot << "\n";
            }
            return played;
        };
        parts.gone = [&](int played, const fs::path& at) {
            CompareEnd(*reader, played, at, outcome);
            return Report(file, *reader, outcome);
        };
        exitCode = LaunchWith(run, parts);
    }
    if (temporary) {
        std::error_code fault;
        fs::remove_all(*folder, fault);
    }
    return exitCode;
}

}  // namespace app
