#pragma once
// SIGINT, SIGTERM and SIGHUP ask the game to quit as a user would. The handler only raises a flag;
// the run loop checks it between frames and quits through the application, so quit
// callbacks run and saves happen.

namespace app::QuitSignal {

// Installs the handlers (main() does so first of all) and unblocks the quit signals. Also
// ignores SIGPIPE: a reader that went away must end the run through a failed write (and a
// normal quit), not kill the game before it saves.
void Install();

bool Raised();

}  // namespace app::QuitSignal
