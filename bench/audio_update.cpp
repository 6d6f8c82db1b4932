// What the audio module's update costs a frame: world sounds re-attenuated
// by their distance to the moving listener, and idle sources, which the
// update should pass over for next to nothing.
//
// BM_AudioVsLoop/N sets the update with N playing world sounds beside a loop
// that does the least the update must: each source's distance to the
// listener and the same attenuation, the gain kept when it changed (goal: the
// update within 2x of the loop).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/audio/attenuation.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

using namespace engine;
using namespace engine::audio;

// range(0) sources spread over a 200 m square; range(1) of them play a looped world sound.
void BM_AudioUpdate(benchmark::State& state) {
    Engine engine;
    engine.InstallModule(ModuleSlot::Audio, std::make_unique<AudioModule>());
    AudioModule& audio = *engine.GetModule<AudioModule>();
    Ref<AudioClip> clip = audio.clips().Add(
        std::make_unique<AudioClip>("call", 22050, 1, std::vector<std::int16_t>(22050, 1000)));
    GameObject& camera = GameObject::Create("camera");
    camera.AddComponent<AudioListener>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& animal = GameObject::Create("animal");
        animal.transform().SetPosition(
            {static_cast<float>(i % 20) * 10.0f, 0.0f, static_cast<float>(i / 20) * 10.0f});
        AudioSource& source = animal.AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetSpatial(true);
        source.SetDistances(2.0f, 150.0f);
        if (i < state.range(1)) {
            source.Play();
        }
    }
    audio.AfterUpdate();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.1f;
        camera.transform().SetPosition({x, 0.0f, 0.0f});
        audio.AfterUpdate();
    }
    state.counters["sources"] = static_cast<double>(count);
}
BENCHMARK(BM_AudioUpdate)
    ->Args({300, 0})
    ->Args({300, 30})
    ->Args({300, 300})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_AudioVsLoop(benchmark::State& state) {
    Engine engine;
    engine.InstallModule(ModuleSlot::Audio, std::make_unique<AudioModule>());
    AudioModule& audio = *engine.GetModule<AudioModule>();
    Ref<AudioClip> clip = audio.clips().Add(
        std::make_unique<AudioClip>("call", 22050, 1, std::vector<std::int16_t>(22050, 1000)));
    GameObject& camera = GameObject::Create("camera");
    camera.AddComponent<AudioListener>();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<glm::vec3> places(count);
    std::vector<float> gains(count, -1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        places[i] = {static_cast<float>(i % 20) * 10.0f, 0.0f, static_cast<float>(i / 20) * 10.0f};
        GameObject& animal = GameObject::Create("animal");
        animal.transform().SetPosition(places[i]);
        AudioSource& source = animal.AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetSpatial(true);
        source.SetDistances(2.0f, 150.0f);
        source.Play();
    }
    audio.AfterUpdate();
    float x = 0.0f;
    glm::vec3 listener(0.0f);
    const auto times = bench_support::TimePaired(
        state,
        [&] {
            x += 0.1f;
            camera.transform().SetPosition({x, 0.0f, 0.0f});
            audio.AfterUpdate();
        },
        [&] {
            listener.x = x;
            for (std::size_t i = 0; i < count; ++i) {
                const float gain = Attenuation(glm::distance(places[i], listener), 2.0f, 150.0f);
                if (gain != gains[i]) {
                    gains[i] = gain;
                }
            }
            benchmark::DoNotOptimize(gains.data());
            benchmark::ClobberMemory();
        });
    times.Report(state, "update", "loop");
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
}
BENCHMARK(BM_AudioVsLoop)->Arg(300)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            if (const auto* run = reporter.Find("BM_AudioVsLoop/300/manual_time")) {
                auto counters = run->counters;
                std::printf(
                    "\nsummary (goal: the update within 2x of the plain loop)\n"
                    "300 playing sources: update %8.0f ns  loop %8.0f ns  ratio %4.2fx\n",
                    counters["update_ns"].value, counters["loop_ns"].value,
                    counters["ratio"].value);
            }
        });
}
