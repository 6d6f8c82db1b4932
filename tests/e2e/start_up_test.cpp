// How kestrova refuses to start: bad arguments, features not built yet, a data folder in use.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

TEST(StartUp, RefusalsExitWithACodeAndSayWhy) {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    // A file where the data folder should be.
    std::ofstream(dir.path() / "file") << "";
    const std::string underAFile = (dir.path() / "file" / "kestrova").string();
    testing_support::TempDir noContent;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
        std::vector<std::string> environment = {};
    };
    const std::vector<Case> cases{
        {{"--bogus"}, 2, "Usage:"},
        {{"--seed", "-1"}, 2, "--seed"},
        {{"--seed", "18446744073709551616"}, 2, "--seed"},
        {{"--control", "stdin"}, 2, "--control"},
        {{"--frames", "0"}, 2, "--frames: 0 is out of range"},
        {{"--frames", "abc"}, 2, "--frames: \"abc\" is not a number"},
        {{"--autoplay", "2.5"}, 2, "--autoplay: \"2.5\" is not a whole number"},
        {{"--screenshot", "shot.png"}, 2, "--frames"},
        {{"--control", "-", "--frames", "3"}, 2, "excludes"},
        {{"--data-dir", ""}, 2, "--data-dir"},
        {{"--headless", "--data-dir", data, "--autoplay", "3"}, 1, "not available yet"},
        {{"--data-dir", data, "--screenshot", "shot.png", "--frames", "3"}, 1, "not available yet"},
        {{"--headless", "--data-dir", underAFile, "--frames", "1"}, 1, "--data-dir"},
        {{"--headless", "--data-dir", data, "--frames", "1"},
         1,
         "kestrova: the game content is invalid",
         {"KESTROVA_CONTENT_DIR=" + noContent.path().string()}},
    };

    for (const auto& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) {
            shown += arg + " ";
        }
        SCOPED_TRACE(shown);
        Finished run = RunToEnd(c.args, dir.path() / "stderr", c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.errorOutput.find(c.says), std::string::npos) << run.errorOutput;
    }
}

TEST(StartUp, ASecondGameOnTheSameDataFolderIsRefused) {
    testing_support::TempDir dir;
    KestrovaProcess first(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "first.err");
    ASSERT_EQ(first.Request(R"({"op":"step","frames":1})")["ok"], true);

    Finished second = RunToEnd(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "second.err");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.errorOutput.find("another Kestrova is running"), std::string::npos)
        << second.errorOutput;
    EXPECT_NE(second.errorOutput.find("--data-dir"), std::string::npos) << second.errorOutput;

    EXPECT_EQ(first.Request(R"({"op":"step","frames":1})")["frame"], 2);
    first.Request(R"({"op":"quit"})");
    EXPECT_EQ(first.WaitExit(), 0);
}

}  // namespace
}  // namespace e2e
