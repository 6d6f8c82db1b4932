// How fast the bot plays headless: the game started as the launcher starts it, the bot
// playing missions from the main menu through the same clicks and keys as `--autoplay`, and
// the game seconds it gets through in a second of wall time (goal: at least 400). A headless
// frame is 1/60 s of game time, so the figure is frames / 60 over the wall time. BM/N plays N
// missions: what a map costs once (its routes worked out) weighs less in a longer run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/autoplay_bot.h"
#include "bench/bench_support.h"
#include "bench/game_session.h"
#include "engine/core/time.h"

namespace {

void BM_AutoplayHeadless(benchmark::State& state) {
    double frames = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        bench_support::GameSession session(7);
        app::AutoplaySettings settings;
        settings.missions = static_cast<int>(state.range(0));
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

BENCHMARK(BM_AutoplayHeadless)->Arg(3)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::printf("\nsummary (goal: at least 400 game seconds a wall second)\n");
            for (const char* missions : {"3", "10"}) {
                const auto* run =
                    reporter.Find(std::string("BM_AutoplayHeadless/") + missions + "/iterations:1");
                if (run == nullptr) {
                    continue;
                }
                auto counters = run->counters;
                std::printf("%2s missions, %6.0f frames: %4.0f game seconds a wall second\n",
                            missions, counters["frames"].value,
                            counters["game_s_per_wall_s"].value);
            }
        });
}
