// Two hundred seeded runs of the autoplay bot, twenty missions each, all of which must end:
// every mission the bot starts is won or lost (a survival run left or lost) within its ten
// minutes of game time, and no screen keeps it waiting. A run that stalls names its seed and
// what it was stuck on; `kestrova --headless --seed N --autoplay 20` plays it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

constexpr int kRuns = 200;  // seeds 1 to 200
constexpr int kMissions = 20;
// A deadline for a run that hangs outright; the bot itself stops a stalled run long before.
constexpr auto kRunDeadline = std::chrono::minutes(30);

// The line of a stalled run, or the end of what it wrote.
std::string WhatWentWrong(const std::string& errors) {
    const auto stalled = errors.rfind("kestrova: autoplay");
    if (stalled != std::string::npos) {
        return errors.substr(stalled, errors.find('\n', stalled) - stalled);
    }
    return errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 2000));
}

TEST(StallFree, TwoHundredSeededRunsOfTwentyMissionsAllEnd) {
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 16);
    const auto began = std::chrono::steady_clock::now();
    std::atomic<int> next{1};
    std::mutex faultsMutex;
    std::vector<std::string> faults;
    std::vector<std::thread> crew;
    for (int w = 0; w < workers; ++w) {
        crew.emplace_back([&] {
            for (int seed = next++; seed <= kRuns; seed = next++) {
                testing_support::TempDir data;
                KestrovaProcess bot({"--headless", "--data-dir", data.path().string(), "--seed",
                                     std::to_string(seed), "--autoplay", std::to_string(kMissions)},
                                    data.path() / "stderr");
                const auto summary = bot.ReadLine(kRunDeadline);
                const auto exitCode = bot.WaitExit(std::chrono::minutes(2));
                const bool ended =
                    summary &&
                    summary->find("\"missions\":" + std::to_string(kMissions)) != std::string::npos;
                if (exitCode != 0 || !ended) {
                    const std::lock_guard lock(faultsMutex);
                    faults.push_back("seed " + std::to_string(seed) + " (exit " +
                                     (exitCode ? std::to_string(*exitCode) : "none") +
                                     "): " + WhatWentWrong(bot.ErrorOutput()));
                }
            }
        });
    }
    for (std::thread& worker : crew) {
        worker.join();
    }
    std::sort(faults.begin(), faults.end());
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
    std::cout << "[ stallfree ] " << kRuns << " runs of " << kMissions << " missions by " << workers
              << " workers in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()
              << " s; " << faults.size() << " did not end\n";
}

}  // namespace
}  // namespace e2e
