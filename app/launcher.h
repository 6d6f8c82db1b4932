#pragma once
// Start-up and the run: the data folder, resolved, and the game started on it (started_game.h),
// which has the folder locked and the log file opened once nothing odd stands in it; then the
// run by the headless loop, the control protocol or the autoplay bot.
// Returns the exit code: 0 after a quit, 1 when the game cannot start (with a message that
// says what to do) or the bot stalled, 3 after a quit when something could not be saved (the
// log and the quit reply say what).

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/audio/audio_module.h"

namespace app {

struct CommandLine;
class StartedGame;
struct StartRefusal;

int Launch(const CommandLine& options);

// The parts of a run around the start that every run shares (Launch's and a replay's).
struct RunParts {
    // Once the data folder is the game's (locked, the log open), before a save is opened.
    std::function<std::optional<StartRefusal>(const std::filesystem::path& folder)> claimed;
    // The started game's run; returns the exit code.
    std::function<int(StartedGame& game)> play;
    // Once the game has gone and saved, with the run's exit code and the data folder; returns
    // the exit code to end with.
    std::function<int(int exitCode, const std::filesystem::path& folder)> gone;
};
// Starts the game as `options` ask and runs it through `parts`.
int LaunchWith(const CommandLine& options, const RunParts& parts);
// "kestrova: <message>" on standard error; the exit code of a start refused (1).
int Refuse(std::string_view message);

// The sound set-up of a run: headless runs never open the sound device (tests and bots run side
// by side), and only a control session, whose "sounds" reads it, keeps a record of the sounds
// played: kept in every run, it would grow through hours of play.
engine::audio::AudioSettings AudioSettingsFor(const CommandLine& options);

}  // namespace app
