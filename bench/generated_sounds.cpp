// What the generated sounds cost: registering them at start-up (their
// recipes only), making each clip the first time it is played, and making
// every one of them, with the seconds of sound that gives.

#include "content/generated_sounds.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "engine/audio/clip_registry.h"

namespace {

using engine::audio::ClipRegistry;

// The shipped campaign's shape: three maps, one ambience each.
game::MapsData Campaign() {
    game::MapsData campaign;
    for (int id = 0; id < 3; ++id) {
        game::Maps map;
        map.Id = id;
        campaign.maps.push_back(map);
    }
    return campaign;
}

void BM_RegisterAtStartUp(benchmark::State& state) {
    const game::MapsData campaign = Campaign();
    for (auto _ : state) {
        ClipRegistry clips;
        content::AddGeneratedSounds(clips, campaign);
        benchmark::DoNotOptimize(clips.size());
    }
}
BENCHMARK(BM_RegisterAtStartUp)->Unit(benchmark::kMicrosecond);

void MakeClip(benchmark::State& state, const std::string& name) {
    const game::MapsData campaign = Campaign();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClipRegistry clips;
        content::AddGeneratedSounds(clips, campaign);
        state.ResumeTiming();
        seconds = clips.Find(name)->length();
    }
    state.counters["sound_seconds"] = seconds;
}

void BM_MakeEveryClip(benchmark::State& state) {
    const game::MapsData campaign = Campaign();
    double seconds = 0;
    for (auto _ : state) {
        ClipRegistry clips;
        content::AddGeneratedSounds(clips, campaign);
        seconds = 0;
        for (const std::string& name : clips.Names()) {
            seconds += clips.Find(name)->length();
        }
    }
    state.counters["sound_seconds"] = seconds;
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ClipRegistry clips;
    content::AddGeneratedSounds(clips, Campaign());
    for (const std::string& name : clips.Names()) {
        benchmark::RegisterBenchmark(("BM_MakeClip/" + name).c_str(), MakeClip, name)
            ->Unit(benchmark::kMillisecond);
    }
    return bench_support::RunBenchmarks(argc, argv);
}
