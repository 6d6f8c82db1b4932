// What a scene change costs, in the game as the launcher starts it, through the buttons a
// player uses and the game's own scene loads:
//
// - menu -> mission: from the click on the animal selection's play button (the loading window
//   opens and loads the gameplay scene in the background) to the end of the gameplay scene's
//   first frame (every Start has run);
// - mission -> menu: from the click on the pause window's home button to the end of the main
//   menu scene's first frame.
//
// Each iteration makes both changes; the counters give the whole change in ms (median, p99,
// max) and, for each, the frames it took and the cost of the two frames that swap the scenes
// (the one at whose end the new scene is built, and its first). The very first change into a
// mission also makes the mission templates and the map's terrain, once per run; its figures
// are the "first_" counters.
//
// The animal selection stores the catalogue as it closes (written and synced to the disk), so
// the change into a mission also shows the disk's latency: on a busy disk its p99 is that of
// the disk, not of the game's work, which the "_swap_" counters show alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "bench/bench_support.h"
#include "bench/game_session.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/gameplay/game_play.h"

namespace {

using bench_support::GameSession;

constexpr int kRoundTrips = 30;

// One scene change as it was timed.
struct Change {
    std::chrono::nanoseconds whole{0};  // from the click to the end of the new scene's first frame
    std::chrono::nanoseconds swap{0};   // the old scene's last frame and the new one's first
    int frames = 0;                     // frames from the click on
};

// Runs frames until `button` takes the click, then frames until `arrived()` holds after one,
// then the new scene's first frame. The time counts from the click.
template <class Arrived>
Change Time(GameSession& game, const char* button, Arrived&& arrived) {
    auto began = bench_support::Clock::now();
    const auto clicked = game.RunUntil(
        [&] {
            began = bench_support::Clock::now();
            return game.Click(button);
        },
        GameSession::kPatience);
    if (!clicked) {
        bench_support::Fail(std::string("no usable ") + button + " (" + game.lastRefusal() + ")");
    }
    auto frameBegan = began;
    const auto frames = game.RunUntil(
        [&] {
            if (arrived()) {
                return true;
            }
            frameBegan = bench_support::Clock::now();
            return false;
        },
        GameSession::kPatience);
    if (!frames) {
        bench_support::Fail(std::string("the scene did not change after ") + button);
    }
    game.RunFrame();
    const auto ended = bench_support::Clock::now();
    return {ended - began, ended - frameBegan, *frames + 1};
}

bool InMission() {
    return engine::SceneManager::activeSceneName() == "Gameplay" &&
           engine::FindObjectOfType<game::GamePlay>();
}

bool InMenu() {
    return engine::SceneManager::activeSceneName() == "MainMenu";
}

// One round trip from the main menu: its play button, then the timed change into the
// mission; the briefing closed and a second of the hunt, the pause button, then the timed
// change back to the menu.
std::pair<Change, Change> RoundTrip(GameSession& game) {
    game.Press("MainMenu/btnPlay");
    const Change there = Time(game, "CharacterSelection/winCusomization/btnPlay", InMission);
    game.Press("btnCloseBriefing");
    game.RunUntil([] { return false; }, 60);
    game.Press("winTopGamePlay/btnPause");
    const Change back = Time(game, "winPause/btnHome", InMenu);
    return {there, back};
}

void Report(benchmark::State& state, const char* name, const bench_support::Samples& whole,
            const bench_support::Samples& swap, int frames) {
    whole.Report(state, std::string(name) + "_ms", 1e-3);
    swap.Report(state, std::string(name) + "_swap_ms", 1e-3);
    state.counters[std::string(name) + "_frames"] = frames;
}

void BM_SceneChanges(benchmark::State& state) {
    GameSession game;
    game.Press("btnAccept");
    const auto [firstThere, firstBack] = RoundTrip(game);
    bench_support::Samples there, thereSwap, back, backSwap;
    int thereFrames = 0, backFrames = 0;
    for (auto _ : state) {
        const auto [to, from] = RoundTrip(game);
        there.Add(to.whole);
        thereSwap.Add(to.swap);
        back.Add(from.whole);
        backSwap.Add(from.swap);
        thereFrames = to.frames;
        backFrames = from.frames;
        state.SetIterationTime(std::chrono::duration<double>(to.whole + from.whole).count());
    }
    Report(state, "to_mission", there, thereSwap, thereFrames);
    Report(state, "to_menu", back, backSwap, backFrames);
    const auto ms = [](std::chrono::nanoseconds t) {
        return std::chrono::duration<double, std::milli>(t).count();
    };
    state.counters["first_to_mission_ms"] = ms(firstThere.whole);
    state.counters["first_to_mission_swap_ms"] = ms(firstThere.swap);
    state.counters["first_to_menu_ms"] = ms(firstBack.whole);
}
BENCHMARK(BM_SceneChanges)->Iterations(kRoundTrips)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            const auto* run = reporter.FindManualTime("BM_SceneChanges", kRoundTrips);
            if (run == nullptr) {
                return;
            }
            auto c = run->counters;
            std::printf("\nsummary (goal: each change under 100 ms headless)\n");
            std::printf(
                "menu -> mission: median %6.2f ms  p99 %6.2f ms  (%.0f frames; the two swapping "
                "frames %6.2f ms)  first of the run %6.2f ms (swap %6.2f ms)\n",
                c["to_mission_ms_median"].value, c["to_mission_ms_p99"].value,
                c["to_mission_frames"].value, c["to_mission_swap_ms_median"].value,
                c["first_to_mission_ms"].value, c["first_to_mission_swap_ms"].value);
            std::printf(
                "mission -> menu: median %6.2f ms  p99 %6.2f ms  (%.0f frames; the two swapping "
                "frames %6.2f ms)  first of the run %6.2f ms\n",
                c["to_menu_ms_median"].value, c["to_menu_ms_p99"].value, c["to_menu_frames"].value,
                c["to_menu_swap_ms_median"].value, c["first_to_menu_ms"].value);
        });
}
