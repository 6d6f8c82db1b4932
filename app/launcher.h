#pragma once
// Start-up and the run: the data folder, resolved, and the game started on it (started_game.h),
// which has the folder locked and the log file opened once nothing odd stands in it; then the
// run by the headless loop, the control protocol or the autoplay bot.
// Returns the exit code: 0 after a quit, 1 when the game cannot start (with a message that
// says what to do) or the bot stalled, 3 after a quit when something could not be saved (the
// log and the quit reply say what).

#include "engine/audio/audio_module.h"

namespace app {

struct CommandLine;

int Launch(const CommandLine& options);

// The sound set-up of a run: headless runs never open the sound device (tests and bots run side
// by side), and only a control session, whose "sounds" reads it, keeps a record of the sounds
// played: kept in every run, it would grow through hours of play.
engine::audio::AudioSettings AudioSettingsFor(const CommandLine& options);

}  // namespace app
