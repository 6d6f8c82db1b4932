#pragma once
// The options of the kestrova executable.

#include <cstdint>
#include <glm/glm.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;  // none: a fresh seed, logged so the run can be replayed
    bool control = false;               // "--control -": commands on stdin, replies on stdout
    std::optional<int> autoplay;        // missions for the bot to play
    std::optional<std::string> screenshot;
    std::optional<int> frames;  // run this many frames, then quit as a user would
    bool verbose = false;       // the terminal shows info lines too, not only warnings and errors
    // The texts' language: a strings file of the content, or "pseudo"; none: the settings'.
    std::optional<std::string> language;
    // The run's inputs written to this file as it goes (replay.h); an autoplay run without it
    // records into the data folder's replays/.
    std::optional<std::string> record;
    std::optional<std::string> replay;  // a recording played back to the same end
    bool replayWindow = false;          // the replay drawn in a window (headless otherwise)
    // The arguments as given, after the program's name: a recording keeps them, so that its
    // replay starts the game as the run was started, with options added later too.
    std::vector<std::string> arguments;
    // Not on the command line: the screen a replay's run starts on (its recording's), for a
    // window that keeps it and a headless screen alike.
    std::optional<glm::ivec2> screen;
    std::optional<std::string> showcase;  // the model of the one animal shown ("models/zebra")
    std::string showcaseGait = "idle";
    // The graphics level for this run, over the stored one (which it leaves as it is); with
    // it the first start does not measure the machine.
    std::optional<int> quality;
    // The render device a window draws with (render_devices.h); none: the platform's default.
    // A replay draws with the one its command line names, else with the recorded run's.
    std::optional<std::string> renderer;
    // Touch is the only input, as on a phone: the pointer is hidden, keys and the mouse reach
    // nothing.
    bool touchOnly = false;
};

struct ParsedCommandLine {
    std::optional<CommandLine> options;  // none: exit at once with exitCode
    int exitCode = 0;
};

// "--help" prints the usage and "--version" the version report (build_info.h) to `out` (exit
// code 0); bad arguments print the fault and the usage to `err` (exit code 2).
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace app
