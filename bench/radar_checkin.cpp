// The radar's checkIn for 200 markers around the player: the cost per marker and the heap
// allocations per frame, counted with a counting allocator (the radar's work is meant to
// allocate nothing). Still: the player stands; walking: the player circles, so markers keep
// crossing the rim and are shown and hidden. BM_RadarFrame runs whole engine frames (the
// markers' own updates, the UI layout) for comparison.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/minimap/map_canvas_controller.h"
#include "game/minimap/map_marker.h"

namespace {

// Builds a radar with its UI tree and a field of markers, then times two ways of driving it:
// calling checkIn directly for each marker, or running whole engine frames. Both benchmarks first
// take 700 warm-up steps, so that work done only once stays out of the figures. They then read the
// allocation counter on either side of the timed loop and hand the difference to a shared report.
constexpr int kMarkers = 200;

engine::GameObject& Rect(const char* name, engine::Transform& parent, float size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    engine::ui::RequireRect(object).SetSizeDelta({size, size});
    return object;
}

// The engine is the first member, so it exists before the constructor body creates objects in it,
// and it is destroyed last. The raw pointers own nothing. The player link captures this, so a
// Radar must stay where it was built.
struct Radar {
    Radar() {
        engine.InstallModule(engine::ModuleSlot::Ui, std::make_unique<engine::ui::UiModule>());
        engine::GameObject& hud = engine::GameObject::Create("HUD");
        hud.AddComponent<engine::ui::Canvas>();
        engine::GameObject& root = Rect("Radar", hud.transform(), 240);
        engine::GameObject& inner = Rect("InnerMap", root.transform(), 240);
        inner.AddComponent<game::InnerMap>();
        Rect("MarkerGroup", inner.transform(), 240).AddComponent<game::MarkerGroup>();
        Rect("MapArrow", root.transform(), 28).AddComponent<game::MapArrow>();
        controller = &root.AddComponent<game::MapCanvasController>();
        controller->radarDistance = 120;
        controller->maxRadarDistance = 180;
        controller->hideOutOfRadius = false;
        controller->rotateMap = true;
        player = &engine::GameObject::Create("Player");
        controller->links.player = [this] {
            return engine::Ref<engine::Transform>(player->transform());
        };
        // The fixed seed gives both benchmarks the same layout, spread over a 500 m square centred
        // on the origin.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> along(-250.0f, 250.0f);
        for (int i = 0; i < kMarkers; ++i) {
            engine::GameObject& creature = engine::GameObject::Create("Zebra");
            creature.transform().SetPosition({along(random), 0, along(random)});
            game::MapMarker& marker = creature.AddComponent<game::MapMarker>();
            marker.markerSprite = "icons/zebra";
            markers.push_back(&marker);
        }
        // The UI tree, the player link and the markers are all in place before the first frame
        // runs.
        engine.RunFrames(2);
    }
    // Puts the player on a circle of radius 60 around the origin, 0.01 radians a step, so a full
    // turn takes about 628 steps. Step 0 gives (60, 0, 0) and step 157 about (0, 0, 60).
    void Walk(std::int64_t step) {
        const float a = static_cast<float>(step) * 0.01f;
        player->transform().SetPosition({60.0f * std::cos(a), 0, 60.0f * std::sin(a)});
    }

    engine::Engine engine;
    game::MapCanvasController* controller = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<game::MapMarker*> markers;
};

void Report(benchmark::State& state, std::size_t allocated) {
    // The rate divides check-ins by time and the inversion turns that into time per marker: 1000
    // iterations are 200,000 check-ins, so 0.02 s would show as 100 ns.
    state.counters["per_marker"] =
        benchmark::Counter(static_cast<double>(kMarkers) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_RadarCheckIn(benchmark::State& state) {
    Radar radar;
    const bool walking = state.range(0) != 0;
    std::int64_t step = 0;
    for (int warm = 0; warm < 700; ++warm) {  // one whole circle: every marker has been shown
        radar.Walk(step++);
        for (game::MapMarker* marker : radar.markers) {
            radar.controller->checkIn(*marker);
        }
    }
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        // Without walking the player stays where warm-up step 699 left it, near (45.6, 0, 39.0);
        // with it the circle goes on from step 700 without a jump.
        if (walking) {
            radar.Walk(step++);
        }
        for (game::MapMarker* marker : radar.markers) {
            radar.controller->checkIn(*marker);
        }
    }
    // The difference is taken before Report runs, so the counters added there are not counted.
    Report(state, bench_support::allocations() - before);
}
BENCHMARK(BM_RadarCheckIn)->ArgName("walking")->Arg(0)->Arg(1);

// The player walks in every iteration here, and per_marker is the whole frame's time shared among
// the markers, not the cost of checkIn alone.
void BM_RadarFrame(benchmark::State& state) {
    Radar radar;
    std::int64_t step = 0;
    for (int warm = 0; warm < 700; ++warm) {
        radar.Walk(step++);
        radar.engine.RunFrame();
    }
    const std::size_t before = bench_support::allocations();
    for (auto _ : state) {
        radar.Walk(step++);
        radar.engine.RunFrame();
    }
    Report(state, bench_support::allocations() - before);
}
BENCHMARK(BM_RadarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
