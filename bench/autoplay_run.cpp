// How fast the bot plays headless: the game started as the launcher starts it, the bot
// playing missions from the main menu through the same clicks and keys as `--autoplay`, and
// the game seconds it gets through in a second of wall time (goal: at least 400). A headless
// frame is 1/60 s of game time, so the figure is frames / 60 over the wall time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/autoplay_bot.h"
#include "bench/bench_support.h"
#include "bench/game_session.h"
#include "engine/core/time.h"

namespace {

constexpr int kMissions = 3;

void BM_AutoplayHeadless(benchmark::State& state) {
    double frames = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        bench_support::GameSession session(7);
        app::AutoplaySettings settings;
        settings.missions = kMissions;
        app::AutoplayBot bot(settings);
        const std::int64_t first = engine::Time::frameCount();
        const auto began = bench_support::Clock::now();
        while (!bot.finished()) {
            bot.BeforeFrame();
            session.RunFrame();
        }
        wall += std::chrono::duration<double>(bench_support::Clock::now() - began).count();
        frames += static_cast<double>(engine::Time::frameCount() - first);
        if (bot.stall()) {
            state.SkipWithError(("the bot stalled: " + *bot.stall()).c_str());
            return;
        }
    }
    state.counters["game_s_per_wall_s"] = frames / 60.0 / wall;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

BENCHMARK(BM_AutoplayHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            if (const auto* run = reporter.Find("BM_AutoplayHeadless/iterations:1")) {
                auto counters = run->counters;
                std::printf(
                    "\nsummary (goal: at least 400 game seconds a wall second)\n"
                    "%d missions, %.0f frames: %.0f game seconds a wall second\n",
                    kMissions, counters["frames"].value, counters["game_s_per_wall_s"].value);
            }
        });
}
