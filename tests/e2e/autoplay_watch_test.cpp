// An autoplay run's log tells where it is and what the game holds at each mission's end: the
// long runs time their kills and watch for leaks by these lines.

#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

using testing_support::AutoplayPhase;

TEST(AutoplayWatch, LogsEachPhaseInTurnAndTheResourcesAtTheMissionsEnd) {
    testing_support::TempDir data;
    const Finished run = RunToEnd(
        {"--headless", "--data-dir", data.path().string(), "--seed", "7", "--autoplay", "1"},
        data.path() / "stderr");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    std::vector<std::string> reports;
    const std::regex report(R"(\] autoplay: (.*))");
    std::istringstream lines(run.errorOutput);
    for (std::string line; std::getline(lines, line);) {
        if (std::smatch match; std::regex_search(line, match, report)) {
            reports.push_back(match[1]);
        }
    }
    ASSERT_EQ(reports.size(), 4u) << run.errorOutput;
    EXPECT_EQ(reports[0], "menus");
    EXPECT_EQ(reports[1], "mission 1 began: map 0, group 0, mission 0");
    EXPECT_TRUE(std::regex_match(
        reports[2],
        std::regex(R"(mission 1 ended: objects \d+, heap \d+\.\d\d MB, open files \d+)")))
        << reports[2];
    EXPECT_EQ(reports[3], "quitting");

    const auto samples = testing_support::MissionSamples(run.errorOutput);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].mission, 1);
    // A mission scene's terrain, animals and windows, and the game's stores and log.
    EXPECT_GT(samples[0].objects, 100);
    EXPECT_GT(samples[0].heapMegabytes, 1.0);
    EXPECT_GE(samples[0].openFiles, 4);
    const auto progress = testing_support::ReadProgress(run.errorOutput);
    EXPECT_EQ(progress.phase, AutoplayPhase::Quit);
    EXPECT_EQ(progress.missionsBegun, 1);
}

}  // namespace
}  // namespace e2e
