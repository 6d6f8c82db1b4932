// What the audio module's update costs a frame: world sounds re-attenuated
// by their distance to the moving listener, and idle sources, which the
// update should pass over for next to nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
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

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
