#pragma once
// Start-up and the run: data folder, lock, log file, preference store, engine, game content,
// first scene; then the headless loop or the control protocol. Returns the exit code: 0 after
// a quit, 1 when the game cannot start (with a message that says what to do), 3 after a quit
// when something could not be saved (the log and the quit reply say what).

namespace app {

struct CommandLine;

int Launch(const CommandLine& options);

}  // namespace app
