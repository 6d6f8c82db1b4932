/*
 * Builds a terrain in two stages that share nothing but the TerrainData being filled. First it
 * sums octaves of hashed gradient noise into a height grid, stretches that to 0..1 and compresses
 * what lies under water. Then it reads height and steepness back from the stored terrain to weigh
 * the texture layers of each texel, so size and heights must be set before the weights. No state
 * outlives a call: a noise value depends only on seed, octave and position.
 */
#include "engine/terrain/terrain_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace engine {
namespace {

// Integer hashing keeps the noise identical on every platform; no library
// random generator or trigonometry is involved.
std::uint64_t Mix(std::uint64_t x) {
    // Unsigned products wrap by definition, so they agree everywhere. Adding first keeps an input
    // of 0 from hashing to 0.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Unit-length directions. The corner hash picks one with h & 7, so the count must stay 8.
constexpr float kGradients[8][2] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {0.7071f, 0.7071f},
                                    {-0.7071f, 0.7071f},
                                    {0.7071f, -0.7071f},
                                    {-0.7071f, -0.7071f}};

// Rises from 0 to 1 with zero slope and curvature at both ends, so neighbouring noise cells join
// without creases; 0.5 gives 0.125 * 4 = 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Gradient noise in about -1..1.
float Noise(std::uint64_t seed, float x, float z) {
    // Rounds down rather than towards zero, so the offsets stay in 0..1 for negative input: -0.25
    // lies in cell -1 at offset 0.75.
    const float fx = std::floor(x);
    const float fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iz = static_cast<std::int64_t>(fz);
    const float dx = x - fx;
    const float dz = z - fz;
    auto corner = [&](std::int64_t cx, std::int64_t cz, float ox, float oz) {
        // Only cx is multiplied; otherwise the corners (1, 2) and (2, 1) would share a gradient.
        const std::uint64_t h =
            Mix(seed ^ Mix(static_cast<std::uint64_t>(cx) * 0x632be59bd9b4e019ull ^
                           static_cast<std::uint64_t>(cz)));
        const float* g = kGradients[h & 7];
        return g[0] * ox + g[1] * oz;
    };
    const float n00 = corner(ix, iz, dx, dz);
    const float n10 = corner(ix + 1, iz, dx - 1, dz);
    const float n01 = corner(ix, iz + 1, dx, dz - 1);
    const float n11 = corner(ix + 1, iz + 1, dx - 1, dz - 1);
    const float u = Fade(dx);
    const float v = Fade(dz);
    const float near = n00 + (n10 - n00) * u;
    const float far = n01 + (n11 - n01) * u;
    // With unit gradients the blend peaks near 0.707, which this factor stretches to about 1.
    return (near + (far - near) * v) * 1.4142f;
}

// Full weight inside low..high, then a linear fall over blend: 32.5 against a high of 30 with
// blend 5 gives 0.5.
float Band(float value, float low, float high, float blend) {
    if (value >= low && value <= high) {
        return 1.0f;
    }
    // No blend means a hard edge, and nothing is divided by zero.
    if (blend <= 0.0f) {
        return 0.0f;
    }
    const float outside = value < low ? low - value : value - high;
    return std::max(0.0f, 1.0f - outside / blend);
}

}  // namespace

void GenerateTerrain(const TerrainSettings& settings, TerrainData& data) {
    // At least one octave also keeps total above zero for the divisions below.
    KESTROVA_ASSERT(settings.octaves >= 1 && settings.octaves <= 12, "terrain octaves are 1..12");
    KESTROVA_ASSERT(!settings.layers.empty(), "a terrain needs at least one texture layer");
    data.SetHeightmapResolution(settings.heightmapResolution);
    data.SetSize(settings.size);

    const int n = settings.heightmapResolution;
    std::vector<float> heights(static_cast<std::size_t>(n) * n);
    const float ridges = std::clamp(settings.ridges, 0.0f, 1.0f);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 puts the last sample exactly on the far edge, at 1.
            const float u = static_cast<float>(x) / static_cast<float>(n - 1);
            const float v = static_cast<float>(z) / static_cast<float>(n - 1);
            float frequency = settings.frequency;
            float amplitude = 1.0f;
            float total = 0.0f;
            float smooth = 0.0f;
            float ridged = 0.0f;
            for (int o = 0; o < settings.octaves; ++o) {
                const float value = Noise(Mix(settings.seed + static_cast<std::uint64_t>(o)),
                                          u * frequency, v * frequency);
                smooth += amplitude * value;
                // Noise crossing zero becomes a crest of 1; squaring narrows it, so a value of 0.5
                // adds only 0.25.
                const float crest = 1.0f - std::abs(value);
                ridged += amplitude * crest * crest;
                total += amplitude;
                frequency *= settings.lacunarity;
                amplitude *= settings.persistence;
            }
            const float rolling = 0.5f + 0.5f * smooth / total;
            heights[static_cast<std::size_t>(z) * n + x] =
                rolling + (ridged / total - rolling) * ridges;
        }
    }
    // The relief spans the whole height, so size.y and the water level mean what they say.
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    const float lowest = *low;
    // The floor turns a perfectly flat grid into all zeros instead of 0 / 0.
    const float range = std::max(*high - lowest, 1e-6f);
    const float water = std::clamp(settings.waterLevel, 0.0f, 1.0f);
    const float depth = std::clamp(settings.waterDepth, 0.0f, 1.0f);
    for (float& h : heights) {
        h = (h - lowest) / range;
        if (h < water) {
            // Water 0.4, depth 0.5 and ground 0.2 give 0.4 - 0.2 * 0.5 = 0.3; the shoreline itself
            // stays put.
            h = water - (water - h) * depth;
        }
    }
    data.SetHeights(std::move(heights));
    // The lowest ground is at 0, so any level above it has water somewhere.
    data.SetWaterLevel(water > 0.0f ? std::optional<float>(water * settings.size.y) : std::nullopt);

    std::vector<std::string> names;
    for (const auto& layer : settings.layers) {
        names.push_back(layer.name);
    }
    // Names keep the order of the rules, so weights[l] belongs to layer l. This call and the next
    // reset the weight maps and must precede the loop.
    data.SetTerrainLayers(std::move(names));
    data.SetAlphamapResolution(settings.alphamapResolution);
    const int a = settings.alphamapResolution;
    std::vector<float> weights(settings.layers.size());
    for (int row = 0; row < a; ++row) {
        for (int column = 0; column < a; ++column) {
            // Samples at texel centres: column 0 of 256 is at 0.5 / 256.
            const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(a);
            const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(a);
            const float height = data.GetInterpolatedHeight(u, v) / settings.size.y;
            const float steepness = data.GetSteepness(u, v);
            for (std::size_t l = 0; l < settings.layers.size(); ++l) {
                const auto& rule = settings.layers[l];
                // A layer needs both height and slope to fit. Weights need not sum to 1 here:
                // SetAlphamap scales them and falls back to layer 0 when no rule matches.
                weights[l] =
                    Band(height, rule.minHeight, rule.maxHeight, rule.heightBlend) *
                    Band(steepness, rule.minSteepness, rule.maxSteepness, rule.steepnessBlend);
            }
            data.SetAlphamap(column, row, weights);
        }
    }
}

}  // namespace engine
