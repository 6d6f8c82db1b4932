#pragma once
// Scenes the physics and terrain benchmarks share: a generated terrain and
// points or rays over it, all from fixed seeds.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/terrain/terrain_generator.h"

namespace bench_support {

// A 512 × 512 m hilly terrain of 257² samples, the shipped maps' resolution.
inline std::shared_ptr<engine::TerrainData> HillyTerrain() {
    engine::TerrainSettings settings;
    settings.seed = 5;
    settings.size = {512.0f, 40.0f, 512.0f};
    settings.ridges = 0.3f;
    settings.layers = {{.name = "grass", .maxSteepness = 20.0f},
                       {.name = "rock", .minSteepness = 20.0f}};
    auto data = std::make_shared<engine::TerrainData>();
    engine::GenerateTerrain(settings, *data);
    return data;
}

// Points spread evenly at random over [low, high] on x and z.
inline std::vector<glm::vec3> Scatter(std::size_t count, float low, float high,
                                      std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(low, high);
    std::vector<glm::vec3> points(count);
    for (glm::vec3& p : points) {
        p.x = along(random);
        p.z = along(random);
    }
    return points;
}

}  // namespace bench_support
