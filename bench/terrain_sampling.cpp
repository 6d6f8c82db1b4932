// What a character pays to stand on the terrain: SampleHeight at a world
// point, and the steepness and normal at normalised coordinates, on a 257²
// terrain, at points spread over it (so caches see a realistic spread).
//
// BM_SampleHeightVsBilinear times SampleHeight over all the points beside a
// bilinear sample of a plain float array of the same heights (in metres) at
// the same points: the ratio is what the terrain adds (goal: at most 1.5x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// Heights in metres over a square of `side` metres, `resolution` samples a side.
struct PlainGrid {
    std::vector<float> heights;
    int resolution = 0;
    float side = 0.0f;

    float Sample(float x, float z) const {
        const float cells = static_cast<float>(resolution - 1);
        const float gx = std::clamp(x / side, 0.0f, 1.0f) * cells;
        const float gz = std::clamp(z / side, 0.0f, 1.0f) * cells;
        const int ix = std::min(static_cast<int>(gx), resolution - 2);
        const int iz = std::min(static_cast<int>(gz), resolution - 2);
        const float fx = gx - static_cast<float>(ix);
        const float fz = gz - static_cast<float>(iz);
        const float* row0 = &heights[static_cast<std::size_t>(iz) * resolution + ix];
        const float* row1 = row0 + resolution;
        const float near = row0[0] + (row0[1] - row0[0]) * fx;
        const float far = row1[0] + (row1[1] - row1[0]) * fx;
        return near + (far - near) * fz;
    }
};

void BM_SampleHeightVsBilinear(benchmark::State& state) {
    engine::Engine engine;
    engine::Terrain& terrain =
        engine::GameObject::Create("Terrain").AddComponent<engine::Terrain>();
    terrain.terrainData = bench_support::HillyTerrain();
    const engine::TerrainData& data = *terrain.terrainData;
    PlainGrid grid;
    grid.resolution = data.heightmapResolution();
    grid.side = data.size().x;
    grid.heights.resize(data.heights().size());
    std::transform(data.heights().begin(), data.heights().end(), grid.heights.begin(),
                   [&](float h) { return h * data.size().y; });
    const auto points = bench_support::Scatter(kPoints, 0.0f, 512.0f, 1);
    const auto times = bench_support::TimePaired(
        state,
        [&] {
            float sum = 0.0f;
            for (const glm::vec3& p : points) {
                sum += terrain.SampleHeight(p);
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            float sum = 0.0f;
            for (const glm::vec3& p : points) {
                sum += grid.Sample(p.x, p.z);
            }
            benchmark::DoNotOptimize(sum);
        });
    times.Report(state, "terrain", "plain", static_cast<double>(kPoints));
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
}

BENCHMARK(BM_SampleHeight);
BENCHMARK(BM_Steepness);
BENCHMARK(BM_InterpolatedNormal);
BENCHMARK(BM_SampleHeightVsBilinear)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            if (const auto* run = reporter.Find("BM_SampleHeightVsBilinear/manual_time")) {
                auto counters = run->counters;
                std::printf(
                    "\nsummary (goal: a height sample within 1.5x of a bilinear sample over a "
                    "float array)\nterrain %5.2f ns a sample  plain array %5.2f ns  ratio %4.2fx\n",
                    counters["terrain_ns"].value, counters["plain_ns"].value,
                    counters["ratio"].value);
            }
        });
}
