// Layout plus draw-list generation for a canvas of 1,000 widgets (a third each buttons on
// images, labels and images, in ten panels): an unchanged frame, which must lay nothing out
// again, and a frame in which one label changes its text, which must cost at most twice as
// much. BM_UnchangedVsOneLabel alternates the two in every iteration so both see the same
// machine load and caches; the summary gives the cost per widget and the ratio.
// BM_UnchangedVsQuadLoop sets the unchanged frame beside a loop that writes
// the same quads into a list of its own (goal: the frame within 3x of the loop).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace {

namespace ui = engine::ui;
// Must divide evenly by kPanels. The constructor builds kWidgets / kPanels widgets in each panel,
// here 100, while the reports divide by kWidgets, so a remainder would make the cost per widget
// wrong.
constexpr int kWidgets = 1000;
constexpr int kPanels = 10;

struct Screen {
    Screen() {
        module_ = &ui::UiModule::Install();
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        root.AddComponent<ui::Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            engine::GameObject& panel = engine::GameObject::Create("Panel" + std::to_string(p));
            panel.transform().SetParent(&root.transform(), false);
            ui::RectTransform& rect = panel.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta({180, 1000});
            rect.SetAnchoredPosition({-860.0f + 190.0f * p, 0});
            for (int i = 0; i < kWidgets / kPanels; ++i) {
                engine::GameObject& w = engine::GameObject::Create("w" + std::to_string(i));
                w.transform().SetParent(&panel.transform(), false);
                ui::RectTransform& r = w.AddComponent<ui::RectTransform>();
                // A label's row is as tall as a line of its 8-pixel font (9.3) needs.
                r.SetSizeDelta({170, i % 3 == 1 ? 10.0f : 9.0f});
                r.SetAnchoredPosition({0, 495.0f - 10.0f * i});
                switch (i % 3) {
                    case 0:
                        w.AddComponent<ui::Image>();
                        w.AddComponent<ui::Button>();
                        break;
                    case 1:
                        labels.push_back(&w.AddComponent<ui::Text>());
                        labels.back()->SetText("Coins " + std::to_string(i));
                        labels.back()->SetFontSize(8);
                        break;
                    default:
                        w.AddComponent<ui::Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
                        break;
                }
            }
        }
        engine.RunFrame();
    }
    ui::UiModule& module() { return *module_; }
    // Every label fits its row and draws its text, so the frames time real text.
    bool LabelsDraw() const {
        for (const ui::Text* label : labels) {
            if (label->quadCount() == 0 ||
                label->preferredHeight() > label->rectTransform().rect().size.y) {
                return false;
            }
        }
        return true;
    }
    void ChangeOneLabel() {
        labels[labels.size() / 2]->SetText((++serial % 2) ? "Coins 1234" : "Coins 1235");
    }

    // Members are constructed before the constructor's body runs, so the engine exists by the time
    // the module is installed and the objects are created.
    engine::Engine engine;
    ui::UiModule* module_ = nullptr;
    // Plain pointers to components that belong to their game objects; nothing here deletes them.
    std::vector<ui::Text*> labels;
    int serial = 0;
};

void Report(benchmark::State& state) {
    // The two flags together turn the widget count into time per widget: elapsed time divided by
    // iterations times 1000. A frame of 50 µs shows as 50 ns.
    state.counters["per_widget"] = benchmark::Counter(
        kWidgets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UnchangedFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.LabelsDraw()) {
        state.SkipWithError("a label draws no text or is taller than its row");
        return;
    }
    const auto before = screen.module().counters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.module().BuildDrawList().quads.data());
    }
    if (screen.module().counters().rectsPlaced != before.rectsPlaced ||
        screen.module().counters().graphicsRebuilt != before.graphicsRebuilt) {
        state.SkipWithError("an unchanged frame laid something out again");
    }
    Report(state);
}

void BM_OneLabelChanged(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ChangeOneLabel();
        benchmark::DoNotOptimize(screen.module().BuildDrawList().quads.data());
    }
    Report(state);
}

void BM_UnchangedVsOneLabel(benchmark::State& state) {
    Screen screen;
    // The first callable is the unchanged frame, the second the changed one; the labels and the
    // ratio below depend on that order. The second also builds the draw list after its change, so
    // the change is dealt with before the next unchanged frame.
    const auto times = bench_support::TimePaired(
        state, [&] { benchmark::DoNotOptimize(screen.module().BuildDrawList().quads.data()); },
        [&] {
            screen.ChangeOneLabel();
            benchmark::DoNotOptimize(screen.module().BuildDrawList().quads.data());
        });
    times.Report(state, "unchanged", "changed");
    state.counters["ratio"] = bench_support::Ratio(times.second, times.first);
}

void BM_UnchangedVsQuadLoop(benchmark::State& state) {
    Screen screen;
    const ui::DrawList& built = screen.module().BuildDrawList();
    const std::vector<ui::DrawQuad> source = built.quads;
    std::vector<ui::DrawQuad> written;
    const auto times = bench_support::TimePaired(
        state, [&] { benchmark::DoNotOptimize(screen.module().BuildDrawList().quads.data()); },
        [&] {
            written.clear();
            for (const ui::DrawQuad& quad : source) {
                written.push_back(quad);
            }
            benchmark::DoNotOptimize(written.data());
        });
    times.Report(state, "frame", "loop");
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
    state.counters["quads"] = static_cast<double>(source.size());
    state.counters["commands"] = static_cast<double>(built.commands.size());
}

BENCHMARK(BM_UnchangedFrame);
BENCHMARK(BM_OneLabelChanged);
BENCHMARK(BM_UnchangedVsOneLabel)->UseManualTime();
BENCHMARK(BM_UnchangedVsQuadLoop)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            if (const auto* run = reporter.Find("BM_UnchangedVsOneLabel/manual_time")) {
                auto counters = run->counters;
                const double unchanged = counters["unchanged_ns"], changed = counters["changed_ns"];
                std::printf(
                    "\nsummary (goal: the changed frame within 2x the unchanged one)\n"
                    "%d widgets: unchanged frame %8.0f ns (%5.1f ns a widget)  one label changed "
                    "%8.0f ns (%5.1f ns a widget)  ratio %4.2fx\n",
                    kWidgets, unchanged, unchanged / kWidgets, changed, changed / kWidgets,
                    counters["ratio"].value);
            }
            if (const auto* run = reporter.Find("BM_UnchangedVsQuadLoop/manual_time")) {
                auto counters = run->counters;
                std::printf(
                    "(goal: the unchanged frame within 3x of a loop writing its quads)\n"
                    "%.0f quads in %.0f commands: frame %8.0f ns  loop %8.0f ns  ratio %4.2fx\n",
                    counters["quads"].value, counters["commands"].value, counters["frame_ns"].value,
                    counters["loop_ns"].value, counters["ratio"].value);
            }
        });
}
