#pragma once
// The options of the kestrova executable.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;  // none: a fresh seed, logged so the run can be replayed
    bool control = false;               // "--control -": commands on stdin, replies on stdout
    std::optional<int> autoplay;        // missions for the bot to play
    std::optional<std::string> screenshot;
    std::optional<int> frames;    // run this many frames, then quit as a user would
    bool verbose = false;         // the terminal shows info lines too, not only warnings and errors
    std::string language = "en";  // the texts' language: a strings file of the content, or "pseudo"
};

struct ParsedCommandLine {
    std::optional<CommandLine> options;  // none: exit at once with exitCode
    int exitCode = 0;
};

// "--help" prints the usage to `out` (exit code 0); bad arguments print the fault and the
// usage to `err` (exit code 2).
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace app
