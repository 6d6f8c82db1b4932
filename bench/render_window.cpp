// Frames per second of the real window at 1280x720 drawing the mission scene,
// per render device (gl33, gles3) and quality level, vsync off. On machines without a GPU this
// measures mesa's CPU rasteriser (llvmpipe): read the numbers as relative, not as what a player's
// graphics card does. Without a display, SDL's offscreen driver is used; a machine that cannot give
// OpenGL at all skips the benchmark.
//
// A frame like the one before asks the driver for no new store (gl_stores/frame 0: no buffer
// or texture made or specified anew), and the device keeps at most two frames in the driver's
// hands, so the heap (the driver's own allocations included) does not grow from frame to frame
// (heap_growth_MB, over the timed frames).
//
// The scene is drawn with the world's effects on: a late afternoon in light rain with a stiff
// wind (drops, wet ground, swaying grass and crowns) and water in the hollows. After the timed
// frames one frame's draw list is recorded, then engine frames and that list played straight
// into the device take turns (draw_list_ms): the list is a minimal GL program drawing the same
// with the game's own shaders, so vs_draw_list, the engine's frame time over it, is what the
// engine adds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "bench/bench_support.h"
#include "bench/draw_list.h"
#include "bench/render_scene.h"
#include "engine/core/engine.h"
#include "engine/core/resource_usage.h"
#include "engine/platform/platform_module.h"
#include "engine/render/render_devices.h"
#include "engine/render/render_module.h"

namespace {

// Frames of each side of the comparison.
constexpr int kComparedFrames = 120;

void BM_WindowFrame(benchmark::State& state, const engine::render::RenderDeviceKind& kind) {
    engine::Engine engine;
    engine::platform::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    window.vsync = false;
    window.context = kind.context;
    std::string error;
    auto platform = engine::platform::PlatformModule::OpenWindow(window, true, &error);
    auto device = platform ? kind.create(&error) : nullptr;
    if (!device) {
        state.SkipWithError(("no " + kind.context.Describe() + " window: " + error).c_str());
        return;
    }
    engine::platform::PlatformModule& screen = *platform;
    engine.InstallModule(engine::ModuleSlot::Platform, std::move(platform));
    auto recorder = std::make_unique<bench_support::DrawListRecorder>(std::move(device));
    bench_support::DrawListRecorder& drawList = *recorder;
    auto module = std::make_unique<engine::render::RenderModule>(std::move(recorder));
    engine::render::RenderModule& render = *module;
    engine.InstallModule(engine::ModuleSlot::Render, std::move(module));
    bench_support::BuildMissionScene(render);
    engine::render::Atmosphere weather;
    weather.hour = 16.0f;
    weather.cloudCover = 0.6f;
    weather.rain = 0.5f;
    weather.windStrength = 0.7f;
    render.SetAtmosphere(weather);
    render.SetQualityLevel(static_cast<int>(state.range(0)));
    engine.RunFrames(30);  // the rain has filled its share of the budget
    std::uint64_t stores = 0;
    const std::size_t heapBefore = engine::MeasureResourceUsage().heapBytes;
    for (auto _ : state) {
        engine.RunFrame();
        stores += render.lastFrame().gpuStores;
    }
    const std::size_t heapAfter = engine::MeasureResourceUsage().heapBytes;
    drawList.RecordNextFrame();
    engine.RunFrame();
    // Frame by frame in turn, so that whatever else the machine does weighs on both alike.
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration listTime{};
    for (int i = 0; i < kComparedFrames; ++i) {
        const auto engineStart = Clock::now();
        engine.RunFrame();
        const auto listStart = Clock::now();
        screen.BeginFrame();
        drawList.Replay();
        screen.EndOfFrame();
        engineTime += listStart - engineStart;
        listTime += Clock::now() - listStart;
    }
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / kComparedFrames;
    };
    state.counters["draw_list_ms"] = ms(listTime);
    state.counters["vs_draw_list"] = ms(engineTime) / ms(listTime);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
    state.counters["gl_stores/frame"] =
        static_cast<double>(stores) / static_cast<double>(state.iterations());
    state.counters["heap_growth_MB"] =
        (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    for (const engine::render::RenderDeviceKind& kind : engine::render::RenderDeviceKinds()) {
        benchmark::RegisterBenchmark(("BM_WindowFrame/" + std::string(kind.name)).c_str(),
                                     BM_WindowFrame, kind)
            ->Arg(0)
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
    }
    return bench_support::RunBenchmarks(argc, argv);
}
