// The command line as the executable reads it: what it accepts, what it refuses with exit code
// 2, and what it answers at once (--help, --version).

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/build_info.h"

namespace app {
namespace {

struct Parsed {
    ParsedCommandLine result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrova");
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed{ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err), "", ""};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, VersionTellsTheBuildTheContentAndTheLibrariesAndStartsNothing) {
    const Parsed parsed = Parse({"--version"});
    EXPECT_FALSE(parsed.result.options);
    EXPECT_EQ(parsed.result.exitCode, 0);
    EXPECT_EQ(parsed.err, "");
    const std::string firstLine =
        "kestrova " + std::string(ProjectVersion()) +
        (BuildCommit().empty() ? std::string() : " (commit " + std::string(BuildCommit()) + ")");
    EXPECT_TRUE(std::regex_match(
        parsed.out,
        std::regex(std::regex_replace(firstLine, std::regex(R"([().+])"), R"(\$&)") +
                   "\ncontent [0-9a-f]{16} \\(built in\\)\n"
                   "SDL \\d+\\.\\d+\\.\\d+, SDL_mixer \\d+\\.\\d+\\.\\d+, Bullet \\d+\\.\\d+, "
                   "SQLite \\d+\\.\\d+\\.\\d+\n")))
        << parsed.out;
    EXPECT_TRUE(std::regex_match(std::string(ProjectVersion()), std::regex(R"(\d+\.\d+\.\d+)")));
}

}  // namespace
}  // namespace app
