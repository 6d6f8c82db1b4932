// The cost of one whole engine frame with N live components that each have an
// every-frame callback, beside a plain loop of virtual calls over the same N
// components (the same objects in memory, so the difference is the engine's
// dispatch and its fixed per-frame work).
//
// BM_EngineFrame/N times frames alone (cost per component should stay flat as
// N grows). BM_FrameVsPlainLoop/N alternates one frame and one plain loop in
// every iteration, so that both see the same machine load and caches; its
// counters and the summary give the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace bench {

class Spinner : public engine::ComponentOf<Spinner> {
public:
    // What the plain loop calls: the same work as Update, through the same
    // virtual table.
    virtual void Step() { ++m_count; }
    std::uint64_t count() const { return m_count; }

protected:
    void Update() override { ++m_count; }

private:
    std::uint64_t m_count = 0;
};

}  // namespace bench

namespace {

using bench::Spinner;

struct World {
    explicit World(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            Spinner& s = engine::GameObject::Create("spinner").AddComponent<Spinner>();
            spinners.push_back(&s);
        }
        engine.RunFrame();  // every Start has run
    }
    void PlainLoop() {
        for (Spinner* s : spinners) {
            s->Step();
        }
        benchmark::ClobberMemory();
    }
    engine::Engine engine;
    std::vector<Spinner*> spinners;
};

void BM_EngineFrame(benchmark::State& state) {
    World world(state.range(0));
    for (auto _ : state) {
        world.engine.RunFrame();
    }
    benchmark::DoNotOptimize(world.spinners.front()->count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameVsPlainLoop(benchmark::State& state) {
    World world(state.range(0));
    const auto times = bench_support::TimePaired(
        state, [&] { world.engine.RunFrame(); }, [&] { world.PlainLoop(); });
    times.Report(state, "frame", "plain");
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
}

BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameVsPlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::printf("\nsummary (goal: frame within 1.5x the plain loop at 10k and 100k)\n");
            for (const char* count : {"1000", "10000", "100000"}) {
                const std::string name =
                    std::string("BM_FrameVsPlainLoop/") + count + "/manual_time";
                const auto* run = reporter.Find(name);
                if (run == nullptr) {
                    continue;
                }
                auto counters = run->counters;
                const double n = std::stod(count);
                const double frame = counters["frame_ns"], plain = counters["plain_ns"];
                std::printf(
                    "%7s components: frame %10.0f ns (%5.2f ns each)  plain loop %10.0f ns "
                    "(%5.2f ns each)  ratio %4.2fx\n",
                    count, frame, frame / n, plain, plain / n, counters["ratio"].value);
            }
        });
}
