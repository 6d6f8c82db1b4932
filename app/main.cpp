// kestrova: the game's entry point.

#include <iostream>

#include "app/command_line.h"
#include "app/launcher.h"

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    return app::Launch(*parsed.options);
}
