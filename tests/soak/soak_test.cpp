// Two hundred missions in one run of the sanitizer build, played by the autoplay bot: what the
// game holds at each mission's end stays flat, and the sanitizers report nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <span>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

using testing_support::MissionSample;

constexpr int kMissions = 200;
// The first missions fill what is filled once: the allocator's pools, the sounds and sprites of
// the kinds met for the first time, the log's buffers.
constexpr std::size_t kWarmUp = 10;
constexpr std::size_t kWindow = 50;  // missions 11-60 against missions 151-200

// How far the late median may lie above the early one. The campaign's missions differ by up to
// 45 objects and 0.08 MB, and a window's median by far less; a leak of one object in five
// missions, or of 1.5 KB a mission, over the 140 missions between the windows' middles is more.
constexpr double kObjectsTolerance = 25.0;
constexpr double kHeapToleranceMegabytes = 0.15;

double Median(std::span<const MissionSample> samples, double MissionSample::*figure) {
    std::vector<double> values;
    for (const MissionSample& sample : samples) {
        values.push_back(sample.*figure);
    }
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

double Max(std::span<const MissionSample> samples, double MissionSample::*figure) {
    return std::ranges::max(samples, {}, figure).*figure;
}

// Any of the sanitizers' reports; each starts with one of these.
bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark :
         {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "}) {
        if (errors.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(Soak, TwoHundredMissionsHoldNoMoreAtTheEndThanAtTheStart) {
    testing_support::TempDir data;
    const auto began = std::chrono::steady_clock::now();
    KestrovaProcess bot({"--headless", "--data-dir", data.path().string(), "--seed", "22",
                         "--autoplay", std::to_string(kMissions)},
                        data.path() / "stderr");
    const auto summary = bot.ReadLine(std::chrono::hours(2));
    const auto exitCode = bot.WaitExit(std::chrono::minutes(5));
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60.0;
    const std::string errors = bot.ErrorOutput();
    ASSERT_TRUE(summary.has_value())
        << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 4000));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(HasSanitizerReport(errors))
        << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 8000));

    const std::vector<MissionSample> samples = testing_support::MissionSamples(errors);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kMissions)) << *summary;
    const std::span<const MissionSample> all(samples);
    const auto early = all.subspan(kWarmUp, kWindow);
    const auto late = all.last(kWindow);
    std::cout << "[ soak ] " << kMissions << " missions in " << minutes << " min: " << *summary
              << "\n";
    for (const auto& [name, figure] : {std::pair{"objects", &MissionSample::objects},
                                       std::pair{"heap MB", &MissionSample::heapMegabytes},
                                       std::pair{"open files", &MissionSample::openFiles}}) {
        std::cout << "[ soak ] " << name << ": first " << samples.front().*figure << ", last "
                  << samples.back().*figure << ", max " << Max(all, figure)
                  << ", median of missions 11-60 " << Median(early, figure) << ", of the last 50 "
                  << Median(late, figure) << "\n";
    }
    EXPECT_LE(Median(late, &MissionSample::objects),
              Median(early, &MissionSample::objects) + kObjectsTolerance);
    EXPECT_LE(Median(late, &MissionSample::heapMegabytes),
              Median(early, &MissionSample::heapMegabytes) + kHeapToleranceMegabytes);
    // A descriptor is held or not: no noise to allow for.
    EXPECT_LE(Max(late, &MissionSample::openFiles), Max(early, &MissionSample::openFiles));
}

}  // namespace
}  // namespace e2e
