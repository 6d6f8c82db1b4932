// The command line as the executable reads it: what it accepts, what it refuses with exit code
// 2, and what it answers at once (--help, --version).

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(CommandLine, AReplayIsTheRecordingsRunAndTakesNothingThatWouldChangeIt) {
    const struct {
        std::vector<const char*> args;
        int exitCode;  // 0: accepted
        const char* says;
    } cases[] = {
        {{"--replay", "r"}, 0, ""},
        {{"--replay", "r", "--replay-window", "--screenshot", "s.png", "--frames", "9"}, 0, ""},
        {{"--replay", "r", "--data-dir", "d", "--verbose"}, 0, ""},
        {{"--record", "r", "--autoplay", "2"}, 0, ""},
        {{"--record", "r", "--control", "-"}, 0, ""},
        {{"--replay", "r", "--seed", "3"}, 2, "--seed excludes --replay"},
        {{"--replay", "r", "--autoplay", "1"}, 2, "excludes"},
        {{"--replay", "r", "--control", "-"}, 2, "excludes"},
        {{"--replay", "r", "--record", "s"}, 2, "excludes"},
        {{"--replay-window"}, 2, "--replay-window requires --replay"},
        {{"--record", ""}, 2, "the file name is empty"},
        {{"--replay", ""}, 2, "the file name is empty"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        std::string args;
        for (const char* arg : c.args) {
            args += std::string(arg) + " ";
        }
        EXPECT_EQ(parsed.result.exitCode, c.exitCode) << args << parsed.err;
        EXPECT_EQ(parsed.result.options.has_value(), c.exitCode == 0) << args;
        EXPECT_NE(parsed.err.find(c.says), std::string::npos) << args << parsed.err;
    }
    const Parsed replay = Parse({"--replay", "r", "--replay-window"});
    ASSERT_TRUE(replay.result.options);
    EXPECT_EQ(replay.result.options->replay, "r");
    EXPECT_TRUE(replay.result.options->replayWindow);
    EXPECT_FALSE(replay.result.options->screen);  // a replay's run takes the recording's
}

TEST(CommandLine, QualityPinsOneOfTheLevelsForTheRun) {
    const struct {
        std::vector<const char*> args;
        std::optional<int> quality;  // none: refused
    } cases[] = {
        {{}, std::nullopt},  // accepted, nothing pinned
        {{"--quality", "0"}, 0},
        {{"--quality", "2", "--headless"}, 2},
        {{"--quality", "3"}, std::nullopt},
        {{"--quality", "-1"}, std::nullopt},
        {{"--quality", "high"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        const bool refused = !c.quality && !c.args.empty();
        EXPECT_EQ(parsed.result.exitCode, refused ? 2 : 0) << parsed.err;
        if (!refused) {
            ASSERT_TRUE(parsed.result.options);
            EXPECT_EQ(parsed.result.options->quality, c.quality);
        }
    }
}

TEST(CommandLine, TheRendererIsChosenByNameAndTouchOnlyIsAFlag) {
    const struct {
        std::vector<const char*> args;
        int exitCode;                         // 0: accepted
        std::optional<std::string> renderer;  // none: the platform's default
        bool touchOnly;
        const char* says;
    } cases[] = {
        {{}, 0, std::nullopt, false, ""},
        {{"--renderer", "gles3"}, 0, "gles3", false, ""},
        {{"--renderer", "gl33", "--touch-only"}, 0, "gl33", true, ""},
        {{"--renderer", "vulkan"},
         2,
         std::nullopt,
         false,
         "unknown renderer \"vulkan\"; one of gl33, gles3"},
        {{"--renderer"}, 2, std::nullopt, false, "--renderer"},
        {{"--replay", "r", "--replay-window", "--renderer", "gles3"}, 0, "gles3", false, ""},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.result.exitCode, c.exitCode) << parsed.err;
        EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
        if (c.exitCode == 0) {
            ASSERT_TRUE(parsed.result.options);
            EXPECT_EQ(parsed.result.options->renderer, c.renderer);
            EXPECT_EQ(parsed.result.options->touchOnly, c.touchOnly);
        }
    }
}

}  // namespace
}  // namespace app
