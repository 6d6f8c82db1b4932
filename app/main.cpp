// kestrova: the game's entry point.

#include <fcntl.h>

#include <iostream>

#include "app/command_line.h"
#include "app/launcher.h"
#include "app/quit_signal.h"

namespace {

// A caller may start the game with standard input, output or error closed. The next file the
// game opens would then take that number, and replies or log lines would be written into the
// data folder; /dev/null holds the place instead.
void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) != fd) {
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // First: a quit signal that arrives while the game starts must quit it as a player would,
    // not kill it.
    app::QuitSignal::Install();
    HoldClosedStandardStreams();
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    return app::Launch(*parsed.options);
}
