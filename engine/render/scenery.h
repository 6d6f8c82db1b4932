#pragma once
// The ground and what grows on it: a terrain mesh from plain height and layer
// data, a water plane, and low-poly trees, rocks and grass tufts scattered by
// the layers' weights. Plain data in, so any terrain source (the terrain
// module, a generated showcase) can feed it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"

namespace engine::render {

// A height field of resolution x resolution samples over size.x metres along x
// and size.y along z: sample (i, j) is at origin + (i * size.x, 0, j * size.y) /
// (resolution - 1).
struct TerrainSurface {
    int resolution = 0;
    glm::vec2 size{0.0f};  // metres along x and along z
    glm::vec3 origin{0.0f};
    std::vector<float> heights;  // row j, column i at j * resolution + i; metres above origin.y
    struct Layer {
        glm::vec3 colour{0.5f};
        std::vector<float> weights;   // like heights, 0..1; all layers' weights at a sample add up
        std::string scatter;          // the prop kind that grows on this layer ("" none)
        float scatterDensity = 1.0f;  // props per area against kPropsPer100SquareMetres
    };
    std::vector<Layer> layers;
    std::optional<float> waterLevel;  // world height of still water, if the map has any

    bool valid() const;
    float HeightAt(float worldX, float worldZ) const;  // bilinear; clamped at the edges
    float WeightAt(std::size_t layer, float worldX, float worldZ) const;
    // The layers' colours by their weights; mid grey where no layer has weight.
    glm::vec3 ColourAt(float worldX, float worldZ) const;
};

// How a terrain layer looks in the world, by the layer's name.
struct TerrainLayerLook {
    glm::vec3 colour{0.5f};
    std::string scatter;
    float scatterDensity = 1.0f;
};
using TerrainLayerLooks = std::function<TerrainLayerLook(std::string_view layerName)>;

}  // namespace engine::render

namespace engine {
class TerrainData;
}

namespace engine::render {

// The terrain module's data as the renderer draws it: its base corner at
// `position`, at most maxResolution samples a side (every second, fourth, ...
// sample of a finer height map), its weight maps resampled to those samples,
// its water (if any) at the same height above that corner.
TerrainSurface SurfaceFromTerrain(const TerrainData& data, glm::vec3 position,
                                  const TerrainLayerLooks& looks, int maxResolution = 129);

// One triangle pair per cell, coloured by the layers' weights, its vertices marked as ground
// with how low they lie (Surface::Ground); the mesh is in world space (its instance stands at
// the origin).
MeshData BuildTerrainMesh(const TerrainSurface& terrain);
// The water's surface at its level over the cells it reaches (the ground hides it where it
// is higher), each vertex's colour red the depth of the water there; empty when the terrain
// has no water.
MeshData BuildWaterMesh(const TerrainSurface& terrain);

enum class PropKind { Tree, Rock, Grass };
std::optional<PropKind> PropKindFromName(std::string_view name);  // "tree", "rock", "grass"
MeshData BuildPropMesh(PropKind kind);

struct PropPlacement {
    PropKind kind = PropKind::Grass;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // radians
    float scale = 1.0f;
    bool operator==(const PropPlacement&) const = default;
};

// Props per 100 m² at full weight and density 1; quality presets scale it.
inline constexpr float kPropsPer100SquareMetres = 1.2f;
// The same terrain, density and seed give the same props.
std::vector<PropPlacement> ScatterProps(const TerrainSurface& terrain, float density,
                                        std::uint64_t seed);

}  // namespace engine::render
