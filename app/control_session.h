#pragma once
// The control protocol over a pair of file descriptors (standard input and output): reads a
// command line, writes its reply line at once, and ends when the game quits, when the input
// ends (which quits as a user would) or when a quit signal arrives.
//
// Frames run only when a command asks for them: nothing runs before the first command.

#include "app/control_protocol.h"

namespace engine {
class LogCapture;
}

namespace app {

class RunLoop;

// What the op handlers work on.
struct ControlContext {
    RunLoop& loop;
    engine::LogCapture& logs;               // everything logged since the app started
    ControlProtocol::Journal journal = {};  // sees every command handled (a recording)
};

// Every op the protocol knows.
ControlProtocol StandardProtocol(ControlContext& context);

void RunControlSession(ControlContext& context, int input, int output);

}  // namespace app
