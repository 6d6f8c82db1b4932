#pragma once
// Start-up and the run: data folder, lock, log file, preference store, engine, game content,
// first scene; then the headless loop, the control protocol or the autoplay bot. Returns the
// exit code: 0 after a quit, 1 when the game cannot start (with a message that says what to
// do) or the bot stalled, 3 after a quit when something could not be saved (the log and the
// quit reply say what).

namespace app {

struct CommandLine;

int Launch(const CommandLine& options);

}  // namespace app
