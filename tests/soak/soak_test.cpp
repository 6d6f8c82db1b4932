// Two hundred missions in one run of the sanitizer build, played by the autoplay bot: what the
// game holds at each mission's end stays flat, and the sanitizers report nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <span>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

using testing_support::MissionSample;

constexpr int kMissions = 200;
// What the game keeps of a map once it was played (its terrain, ground and ambience, some 2 to
// 3 MB) comes with the map's first mission, so only the missions after the first of the last
// map the run reaches are compared, each map with itself (a map's scene holds what others do
// not): its first missions there, which also fill the allocator's pools and the sounds of the
// kinds met first, are left out, then its early missions are compared with its last.
constexpr std::size_t kWarmUp = 5;
constexpr std::size_t kWindow = 20;
constexpr std::size_t kFewest = kWarmUp + 2 * kWindow;  // a map played less is not compared

// How far the late median may lie above the early one. A map's missions differ by up to 60
// objects and 0.1 MB, and a window's median by far less; a leak of one object in four missions,
// or of 1.5 KB a mission, over the hundred missions the last map is played is more.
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
                         "--autoplay", std::to_string(kMissions), "--verbose"},
                        data.path() / "stderr");
    const auto summary = bot.ReadLine(std::chrono::hours(2));
    const auto exitCode = bot.WaitExit(std::chrono::minutes(5));
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60.0;
    const std::string errors = bot.ErrorOutput();
    ASSERT_TRUE(summary.has_value())
        << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 4000));
    EXPECT_EQ(exitCode, 0) << errors.substr(errors.size() -
                                            std::min<std::size_t>(errors.size(), 2000));
    EXPECT_FALSE(HasSanitizerReport(errors))
        << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 8000));

    const std::vector<MissionSample> samples = testing_support::MissionSamples(errors);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kMissions)) << *summary;
    const std::span<const MissionSample> all(samples);
    std::cout << "[ soak ] " << kMissions << " missions in " << minutes << " min: " << *summary
              << "\n";
    const auto figures = {std::pair{"objects", &MissionSample::objects},
                          std::pair{"heap MB", &MissionSample::heapMegabytes},
                          std::pair{"open files", &MissionSample::openFiles}};
    for (const auto& [name, figure] : figures) {
        std::cout << "[ soak ] " << name << ": first " << samples.front().*figure << ", last "
                  << samples.back().*figure << ", max " << Max(all, figure) << "\n";
    }
    std::set<int> maps;
    std::size_t settled = 0;  // the missions before hold fewer maps' keep
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (maps.insert(samples[i].map).second) {
            settled = i + 1;
        }
    }
    std::cout << "[ soak ] every map of the run played once by mission " << settled << "\n";
    std::map<int, std::vector<MissionSample>> byMap;
    for (const MissionSample& sample : all.subspan(settled)) {
        byMap[sample.map].push_back(sample);
    }
    int compared = 0;
    for (const auto& [map, played] : byMap) {
        const std::span<const MissionSample> onMap(played);
        std::cout << "[ soak ] map " << map << ": " << played.size() << " missions";
        if (played.size() < kFewest) {
            std::cout << ", too few to compare\n";
            continue;
        }
        ++compared;
        const auto early = onMap.subspan(kWarmUp, kWindow);
        const auto late = onMap.last(kWindow);
        for (const auto& [name, figure] : figures) {
            std::cout << "; " << name << " median " << Median(early, figure) << " early, "
                      << Median(late, figure) << " late";
        }
        std::cout << "\n";
        EXPECT_LE(Median(late, &MissionSample::objects),
                  Median(early, &MissionSample::objects) + kObjectsTolerance)
            << "map " << map;
        EXPECT_LE(Median(late, &MissionSample::heapMegabytes),
                  Median(early, &MissionSample::heapMegabytes) + kHeapToleranceMegabytes)
            << "map " << map;
    }
    EXPECT_GT(compared, 0) << "no map was played long enough to compare its missions";
    // A descriptor is held or not, whatever the map: no noise to allow for.
    EXPECT_LE(Max(all.last(kMissions / 4), &MissionSample::openFiles),
              Max(all.subspan(kWarmUp, kMissions / 4), &MissionSample::openFiles));
}

}  // namespace
}  // namespace e2e
