// An autoplay run's log tells where it is and what the game holds at each mission's end: the
// long runs time their kills and watch for leaks by these lines.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

using testing_support::AutoplayPhase;

TEST(AutoplayWatch, LogsEachPhaseInTurnAndTheResourcesAtTheMissionsEnd) {
    testing_support::TempDir data;
    const Finished run = RunToEnd({"--headless", "--data-dir", data.path().string(), "--seed", "7",
                                   "--autoplay", "1", "--verbose"},
                                  data.path() / "stderr");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    const std::vector<std::string> reports = testing_support::Reports(run.errorOutput);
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

// The kill tests follow a run's log while the game writes it: a line counts once it is whole, and
// a wait ends with the write.
TEST(AutoplayWatch, AGrowingLogIsReadAsFarAsItsLastWholeLine) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "stderr";
    std::ofstream(file) << "";
    testing_support::AutoplayLogFollower follower(file);
    const struct {
        const char* written;
        AutoplayPhase phase;
        int missionsBegun;
    } steps[] = {
        {"[info] autoplay: menu", AutoplayPhase::StartUp, 0},
        {"s\n[info] autoplay: mission 1 began: map 0, group 0, mission 0", AutoplayPhase::Menus, 0},
        {"\n", AutoplayPhase::Mission, 1},
        {"[info] loading\n[info] autoplay: mission 1 ended: objects 1, heap 1.00 MB, open files 4\n"
         "[info] autoplay: menus\n[info] autoplay: mission 2 began: map 1, group 0, mission 0\n"
         "kestrova: autoplay: the game quit before 2 missions ended\n[info] autoplay: quit",
         AutoplayPhase::Mission, 2},
        {"ting\n", AutoplayPhase::Quit, 2},
    };
    std::string log;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.written);
        log += step.written;
        std::ofstream(file, std::ios::app) << step.written;
        EXPECT_TRUE(follower.Wait(std::chrono::hours(1)));
        EXPECT_FALSE(follower.Wait(std::chrono::milliseconds(0))) << "the write was seen once";
        const testing_support::AutoplayProgress progress = follower.Poll();
        EXPECT_EQ(progress.phase, step.phase);
        EXPECT_EQ(progress.missionsBegun, step.missionsBegun);
        // The log read whole at once says the same.
        EXPECT_EQ(testing_support::ReadProgress(log).phase, step.phase);
        EXPECT_EQ(testing_support::ReadProgress(log).missionsBegun, step.missionsBegun);
    }
    EXPECT_EQ(testing_support::Reports(log).size(), 6u) << "not the launcher's own line";
    // The menus between the missions came and went within one Poll; the history still has them.
    std::vector<AutoplayPhase> phases;
    for (const testing_support::AutoplayProgress& progress : follower.History()) {
        phases.push_back(progress.phase);
    }
    EXPECT_EQ(phases,
              (std::vector{AutoplayPhase::Menus, AutoplayPhase::Mission, AutoplayPhase::Result,
                           AutoplayPhase::Menus, AutoplayPhase::Mission, AutoplayPhase::Quit}));
}

}  // namespace
}  // namespace e2e
