#pragma once
// Terrains made from a few numbers instead of drawn by hand: fractal noise
// with an optional ridged share, beds below a water level, and texture
// layers placed by height and slope. The same settings (seed included) give
// the same bytes.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/terrain/terrain_data.h"

namespace engine {

// Where a texture layer lies: heights are normalised (0 = the terrain base,
// 1 = its top), steepness in degrees. Outside the ranges a layer fades out
// over the blend widths.
struct TerrainLayerRule {
    std::string name;
    float minHeight = 0.0f;
    float maxHeight = 1.0f;
    float minSteepness = 0.0f;
    float maxSteepness = 90.0f;
    float heightBlend = 0.05f;
    float steepnessBlend = 5.0f;
};

struct TerrainSettings {
    std::uint64_t seed = 0;
    glm::vec3 size{512.0f, 40.0f, 512.0f};  // width, height (relief), length, in metres
    int heightmapResolution = 257;          // 2^n + 1
    int alphamapResolution = 256;
    int octaves = 5;           // 1..12
    float frequency = 3.0f;    // hills across the terrain in the first octave
    float persistence = 0.5f;  // amplitude kept from one octave to the next
    float lacunarity = 2.0f;   // frequency gained from one octave to the next
    float ridges = 0.0f;       // 0 = rolling hills, 1 = sharp ridges
    float waterLevel = 0.0f;   // normalised height of the water surface
    float waterDepth = 1.0f;   // how much of their depth the beds below the water keep (0..1)
    std::vector<TerrainLayerRule> layers;  // in layer order; at least one
};

// Fills data: resolution, size, heights, water level (a level above 0 has
// water), layers and weight maps.
void GenerateTerrain(const TerrainSettings& settings, TerrainData& data);

}  // namespace engine
