// Frames per second of the real window at 1280x720 drawing the mission scene,
// per quality level, vsync off. On machines without a GPU this measures
// mesa's CPU rasteriser (llvmpipe): read the numbers as relative, not as what
// a player's graphics card does. Without a display, SDL's offscreen driver is
// used; a machine that cannot give OpenGL at all skips the benchmark.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_support.h"
#include "bench/render_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_module.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::platform::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    window.vsync = false;
    std::string error;
    auto platform = engine::platform::PlatformModule::OpenWindow(window, true, &error);
    auto device = platform ? engine::render::CreateGlDevice(&error) : nullptr;
    if (!device) {
        state.SkipWithError(("no OpenGL window: " + error).c_str());
        return;
    }
    engine.InstallModule(engine::ModuleSlot::Platform, std::move(platform));
    auto module = std::make_unique<engine::render::RenderModule>(std::move(device));
    engine::render::RenderModule& render = *module;
    engine.InstallModule(engine::ModuleSlot::Render, std::move(module));
    bench_support::BuildMissionScene(render);
    render.SetQualityLevel(static_cast<int>(state.range(0)));
    engine.RunFrames(3);
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
}
BENCHMARK(BM_WindowFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
