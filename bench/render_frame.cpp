// The CPU cost of building one mission frame's draw calls: 300 animals, about
// 2,000 scattered props and the HUD, culled, batched by model and handed to
// the null device. Per quality level (shadow batches and scatter density
// change with it). Counters: draw calls and instances per frame.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/render_scene.h"
#include "engine/core/engine.h"
#include "engine/render/render_module.h"

namespace {

void BM_BuildMissionFrame(benchmark::State& state) {
    engine::Engine engine;
    auto module =
        std::make_unique<engine::render::RenderModule>(engine::render::CreateNullDevice());
    engine::render::RenderModule& render = *module;
    engine.InstallModule(engine::ModuleSlot::Render, std::move(module));
    bench_support::BuildMissionScene(render);
    render.SetQualityLevel(static_cast<int>(state.range(0)));
    engine.RunFrames(2);  // every model is built and every buffer has grown
    for (auto _ : state) {
        render.Render();
    }
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
    state.counters["instances"] = static_cast<double>(render.lastFrame().instances);
    state.counters["culled"] = static_cast<double>(render.lastFrame().culled);
    state.counters["props"] = static_cast<double>(render.scatteredProps());
}
BENCHMARK(BM_BuildMissionFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
