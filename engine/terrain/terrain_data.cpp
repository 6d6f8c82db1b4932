#include "engine/terrain/terrain_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/assert.h"

namespace engine {
namespace {

// For 33, m is 32 and 32 & 31 is 0, so it passes; 2 gives m = 1 and is refused by the lower bound.
bool IsPowerOfTwoPlusOne(int n) {
    const int m = n - 1;
    return m >= 2 && (m & (m - 1)) == 0;
}

}  // namespace

// Going through the setters sizes the arrays to match their resolutions from the start: a flat 33
// by 33 grid and no layer weights.
TerrainData::TerrainData() {
    SetHeightmapResolution(33);
    SetTerrainLayers({});
}

void TerrainData::SetHeightmapResolution(int resolution) {
    KESTROVA_ASSERT(IsPowerOfTwoPlusOne(resolution) && resolution <= 4097,
                    "a heightmap resolution is 2^n + 1, from 3 to 4097");
    m_resolution = resolution;
    m_heights.assign(static_cast<std::size_t>(resolution) * resolution, 0.0f);
    KeepCellsPerMetre();
    ComputeNormals();
}

void TerrainData::SetSize(glm::vec3 size) {
    KESTROVA_ASSERT(size.x > 0 && size.y > 0 && size.z > 0, "a terrain's size must be positive");
    m_size = size;
    KeepCellsPerMetre();
    ComputeNormals();
}

void TerrainData::KeepCellsPerMetre() {
    const auto cells = static_cast<float>(m_resolution - 1);
    m_cellsPerMetre = {cells / m_size.x, cells / m_size.z};
}

float TerrainData::GetHeight(int x, int z) const {
    KESTROVA_ASSERT(x >= 0 && z >= 0 && x < m_resolution && z < m_resolution,
                    "heightmap sample out of range");
    return m_heights[static_cast<std::size_t>(z) * m_resolution + x];
}

void TerrainData::SetHeights(std::vector<float> heights) {
    KESTROVA_ASSERT(heights.size() == m_heights.size(), "heights must hold resolution² samples");
    for (float& h : heights) {
        // NaN needs its own test because std::clamp would return it unchanged.
        h = std::isnan(h) ? 0.0f : std::clamp(h, 0.0f, 1.0f);
    }
    m_heights = std::move(heights);
    ComputeNormals();
}

// Unlike GetHeight, an index outside the grid reads the nearest edge sample instead of asserting.
float TerrainData::Sample(int x, int z) const {
    x = std::clamp(x, 0, m_resolution - 1);
    z = std::clamp(z, 0, m_resolution - 1);
    return m_heights[static_cast<std::size_t>(z) * m_resolution + x];
}

void TerrainData::ComputeNormals() {
    const float cellX = m_size.x / static_cast<float>(m_resolution - 1);
    const float cellZ = m_size.z / static_cast<float>(m_resolution - 1);
    m_normals.resize(m_heights.size());
    for (int z = 0; z < m_resolution; ++z) {
        for (int x = 0; x < m_resolution; ++x) {
            // Neighbours are clamped at the border, so the span x1 - x0 is 2 inside the grid and 1
            // at an edge. Dividing by the actual span keeps edge slopes at the right scale.
            const int x0 = std::max(x - 1, 0);
            const int x1 = std::min(x + 1, m_resolution - 1);
            const int z0 = std::max(z - 1, 0);
            const int z1 = std::min(z + 1, m_resolution - 1);
            const float slopeX =
                (Sample(x1, z) - Sample(x0, z)) * m_size.y / (static_cast<float>(x1 - x0) * cellX);
            const float slopeZ =
                (Sample(x, z1) - Sample(x, z0)) * m_size.y / (static_cast<float>(z1 - z0) * cellZ);
            // A rise of 1 per unit along x gives (-1, 1, 0) before normalising, which GetSteepness
            // reads as 45 degrees.
            m_normals[static_cast<std::size_t>(z) * m_resolution + x] =
                glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
        }
    }
}

float TerrainData::GetSteepness(float u, float v) const {
    // Rounding can push y slightly past 1, where acos would return NaN.
    const float up = std::clamp(GetInterpolatedNormal(u, v).y, -1.0f, 1.0f);
    return glm::degrees(std::acos(up));
}

void TerrainData::SetTerrainLayers(std::vector<std::string> layerNames) {
    // The layers must be stored first, since the weight array is sized by their count.
    m_layers = std::move(layerNames);
    SetAlphamapResolution(m_alphaResolution);
}

void TerrainData::SetAlphamapResolution(int resolution) {
    KESTROVA_ASSERT(resolution >= 1 && resolution <= 4096,
                    "an alpha-map resolution is from 1 to 4096");
    m_alphaResolution = resolution;
    const std::size_t layers = m_layers.size();
    m_weights.assign(static_cast<std::size_t>(resolution) * resolution * layers, 0.0f);
    // Steps one texel at a time and gives the first layer full weight; with 3 layers the ones land
    // at indices 0, 3, 6 and so on.
    for (std::size_t i = 0; layers > 0 && i < m_weights.size(); i += layers) {
        m_weights[i] = 1.0f;
    }
}

std::vector<float> TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    KESTROVA_ASSERT(x >= 0 && y >= 0 && width >= 0 && height >= 0 &&
                        x + width <= m_alphaResolution && y + height <= m_alphaResolution,
                    "alpha-map block out of range");
    const std::size_t layers = m_layers.size();
    std::vector<float> block;
    block.reserve(static_cast<std::size_t>(width) * height * layers);
    for (int row = y; row < y + height; ++row) {
        // With resolution 4, 2 layers, x = 1 and row = 2, the row's block starts at (2 * 4 + 1) *
        // 2 = 18.
        const auto first = m_weights.begin() +
                           static_cast<std::ptrdiff_t>(
                               (static_cast<std::size_t>(row) * m_alphaResolution + x) * layers);
        block.insert(block.end(), first, first + static_cast<std::ptrdiff_t>(width * layers));
    }
    return block;
}

void TerrainData::SetAlphamap(int x, int y, const std::vector<float>& weights) {
    KESTROVA_ASSERT(x >= 0 && y >= 0 && x < m_alphaResolution && y < m_alphaResolution,
                    "alpha-map texel out of range");
    KESTROVA_ASSERT(weights.size() == m_layers.size(), "one weight per texture layer");
    float sum = 0.0f;
    for (float w : weights) {
        sum += std::max(w, 0.0f);
    }
    float* texel =
        &m_weights[(static_cast<std::size_t>(y) * m_alphaResolution + x) * m_layers.size()];
    for (std::size_t l = 0; l < weights.size(); ++l) {
        // Negative weights count as 0 and the rest are scaled to sum to 1: 3, -1, 1 becomes 0.75,
        // 0, 0.25. When nothing is positive, the first layer takes the full weight.
        texel[l] = sum > 0.0f ? std::max(weights[l], 0.0f) / sum : (l == 0 ? 1.0f : 0.0f);
    }
}

int TerrainData::DominantLayer(const std::vector<float>& weights) {
    int dominant = 0;
    float heaviest = 0.0f;
    for (std::size_t l = 0; l < weights.size(); ++l) {
        // The strict comparison gives a tie to the lower index, and an empty or all-zero list
        // yields 0.
        if (weights[l] > heaviest) {
            heaviest = weights[l];
            dominant = static_cast<int>(l);
        }
    }
    return dominant;
}

// Heights come first, then weights, as raw floats in the machine's byte order. Size, resolutions,
// layer names and normals are left out, so a new object yields 33 * 33 * 4 = 4356 bytes.
std::vector<std::uint8_t> TerrainData::Bytes() const {
    std::vector<std::uint8_t> bytes((m_heights.size() + m_weights.size()) * sizeof(float));
    std::memcpy(bytes.data(), m_heights.data(), m_heights.size() * sizeof(float));
    std::memcpy(bytes.data() + m_heights.size() * sizeof(float), m_weights.data(),
                m_weights.size() * sizeof(float));
    return bytes;
}

}  // namespace engine
