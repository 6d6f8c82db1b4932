#pragma once
// A height-map terrain's data: the height grid, the world size it spans and
// the texture layers with their weight maps. Coordinates: x runs along the
// width, z along the length, y is up; "normalised" coordinates are (x, z)
// scaled to 0..1 over the terrain.
//
// Heights are stored 0..1 and scaled by size.y. The height grid has
// heightmapResolution² samples (2^n + 1, at least 3), row by row along z.
// The weight maps have alphamapResolution² texels with one weight per layer;
// the weights of a texel sum to 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TerrainData : public Asset {
public:
    TerrainData();

    // Resets the heights to 0. A resolution that is not 2^n + 1 (3..4097) asserts.
    void SetHeightmapResolution(int resolution);
    int heightmapResolution() const { return m_resolution; }
    // World size: width (x), height (y: the world height of a stored 1), length (z).
    // Negative or zero components assert.
    void SetSize(glm::vec3 size);
    glm::vec3 size() const { return m_size; }

    // The stored height 0..1 at a grid sample; out of range asserts.
    float GetHeight(int x, int z) const;
    // Every sample, row by row along z; the count must be resolution², values
    // are clamped to 0..1.
    void SetHeights(std::vector<float> heights);
    const std::vector<float>& heights() const { return m_heights; }

    // World height above the terrain base at normalised coordinates, bilinear
    // between the four surrounding samples; coordinates outside 0..1 are
    // clamped to the edge.
    float GetInterpolatedHeight(float u, float v) const {
        int x = 0;
        int z = 0;
        float fx = 0;
        float fz = 0;
        Locate(u, x, fx);
        Locate(v, z, fz);
        const float* row0 = &m_heights[static_cast<std::size_t>(z) * m_resolution + x];
        const float* row1 = row0 + m_resolution;
        const float near = row0[0] + (row0[1] - row0[0]) * fx;
        const float far = row1[0] + (row1[1] - row1[0]) * fx;
        return (near + (far - near) * fz) * m_size.y;
    }
    // The same height at a point `x`, `z` metres from the terrain's corner, with no divide:
    // what a world point's sample costs.
    float GetHeightAtOffset(float x, float z) const {
        int cx = 0;
        int cz = 0;
        float fx = 0;
        float fz = 0;
        LocateOnGrid(x * m_cellsPerMetre.x, cx, fx);
        LocateOnGrid(z * m_cellsPerMetre.y, cz, fz);
        const float* row0 = &m_heights[static_cast<std::size_t>(cz) * m_resolution + cx];
        const float* row1 = row0 + m_resolution;
        const float near = row0[0] + (row0[1] - row0[0]) * fx;
        const float far = row1[0] + (row1[1] - row1[0]) * fx;
        return (near + (far - near) * fz) * m_size.y;
    }
    // Unit surface normal at normalised coordinates: the grid normals
    // (central differences) interpolated bilinearly.
    glm::vec3 GetInterpolatedNormal(float u, float v) const {
        int x = 0;
        int z = 0;
        float fx = 0;
        float fz = 0;
        Locate(u, x, fx);
        Locate(v, z, fz);
        const glm::vec3* row0 = &m_normals[static_cast<std::size_t>(z) * m_resolution + x];
        const glm::vec3* row1 = row0 + m_resolution;
        const glm::vec3 near = glm::mix(row0[0], row0[1], fx);
        const glm::vec3 far = glm::mix(row1[0], row1[1], fx);
        return glm::normalize(glm::mix(near, far, fz));
    }
    // Angle between the normal there and straight up, in degrees (0..90).
    float GetSteepness(float u, float v) const;

    // The surface of the terrain's still water, in metres above the terrain
    // base; none when it has no water. Kept whatever the heights.
    void SetWaterLevel(std::optional<float> metresAboveBase) { m_waterLevel = metresAboveBase; }
    std::optional<float> waterLevel() const { return m_waterLevel; }

    // Texture layers and their weight maps. Setting the layers or the
    // resolution gives every texel all its weight on layer 0.
    void SetTerrainLayers(std::vector<std::string> layerNames);
    const std::vector<std::string>& terrainLayers() const { return m_layers; }
    int alphamapLayers() const { return static_cast<int>(m_layers.size()); }
    void SetAlphamapResolution(int resolution);  // 1..4096
    int alphamapResolution() const { return m_alphaResolution; }
    int alphamapWidth() const { return m_alphaResolution; }
    int alphamapHeight() const { return m_alphaResolution; }
    // The weights of the block of width × height texels whose first texel is
    // column x, row y, laid out [row][column][layer]. A block reaching outside
    // the map asserts.
    std::vector<float> GetAlphamaps(int x, int y, int width, int height) const;
    // Writes one texel's weights (one per layer); they are scaled to sum to 1,
    // and a texel given all zeros gets layer 0.
    void SetAlphamap(int x, int y, const std::vector<float>& weights);

    // The layer with the heaviest weight: the first strictly greatest, so
    // equal weights give the lower index and all zeros (or none) give 0.
    static int DominantLayer(const std::vector<float>& weights);

    // Every stored byte in a fixed order (heights, then weights), for
    // comparing terrains and checksums.
    std::vector<std::uint8_t> Bytes() const;

private:
    float Sample(int x, int z) const;  // clamped to the grid
    // Grid position of a normalised coordinate: the cell and the fraction within it.
    void Locate(float t, int& cell, float& fraction) const {
        const float cells = static_cast<float>(m_resolution - 1);
        // Clamped to 0..1, a coordinate that is not a number to 0 (max keeps its first
        // argument when the other is NaN).
        const float at = std::max(0.0f, std::min(t, 1.0f)) * cells;
        cell = std::min(static_cast<int>(at), m_resolution - 2);
        fraction = at - static_cast<float>(cell);
    }
    // The same for a coordinate in grid cells (0..resolution - 1).
    void LocateOnGrid(float at, int& cell, float& fraction) const {
        const float clamped = std::max(0.0f, std::min(at, static_cast<float>(m_resolution - 1)));
        cell = std::min(static_cast<int>(clamped), m_resolution - 2);
        fraction = clamped - static_cast<float>(cell);
    }
    void KeepCellsPerMetre();
    // Normals at the samples are kept, so a normal or steepness query reads four.
    void ComputeNormals();

    int m_resolution = 0;
    glm::vec3 m_size{1.0f};
    glm::vec2 m_cellsPerMetre{1.0f};  // grid cells a metre along x and along z
    std::vector<float> m_heights;
    std::vector<glm::vec3> m_normals;  // one per sample, from central differences
    std::optional<float> m_waterLevel;
    std::vector<std::string> m_layers;
    int m_alphaResolution = 1;
    std::vector<float> m_weights;  // [row][column][layer]
};

}  // namespace engine
