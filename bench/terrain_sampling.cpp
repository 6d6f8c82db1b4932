// What a character pays to stand on the terrain: SampleHeight at a world
// point, and the steepness and normal at normalised coordinates, on a 257²
// terrain, at points spread over it (so caches see a realistic spread).

#include <benchmark/benchmark.h>

#include "bench/bench_scenes.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/terrain/terrain.h"

namespace {

constexpr std::size_t kPoints = 4096;

void BM_SampleHeight(benchmark::State& state) {
    engine::Engine engine;
    engine::Terrain& terrain =
        engine::GameObject::Create("Terrain").AddComponent<engine::Terrain>();
    terrain.terrainData = bench_support::HillyTerrain();
    const auto points = bench_support::Scatter(kPoints, 0.0f, 512.0f, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrain.SampleHeight(points[i++ & (kPoints - 1)]));
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Query>
void Normalised(benchmark::State& state, Query query) {
    const auto data = bench_support::HillyTerrain();
    const auto points = bench_support::Scatter(kPoints, 0.0f, 1.0f, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3& p = points[i++ & (kPoints - 1)];
        benchmark::DoNotOptimize(query(*data, p.x, p.z));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Steepness(benchmark::State& state) {
    Normalised(state,
               [](const engine::TerrainData& d, float u, float v) { return d.GetSteepness(u, v); });
}

void BM_InterpolatedNormal(benchmark::State& state) {
    Normalised(state, [](const engine::TerrainData& d, float u, float v) {
        return d.GetInterpolatedNormal(u, v);
    });
}

BENCHMARK(BM_SampleHeight);
BENCHMARK(BM_Steepness);
BENCHMARK(BM_InterpolatedNormal);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
