#pragma once
// Geometry as the renderer takes it: triangles of coloured vertices, flat
// shaded (every face has its own vertices), in the model's own space with the
// origin on the ground under the model, +Y up and +Z forward. Animated models
// are skinned (see skinned_model.h).

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::render {

// What the world does to a vertex once it is placed.
enum class Surface : std::uint8_t {
    Solid = 0,  // stays as built
    Foliage,    // bends in the wind (suppleness, bendHeight)
    Ground,     // wets in the rain, and gathers puddles where it lies low (hollow)
};

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 colour{1.0f};
    // The four below reach the shaders as one vec4 (aSurface), in this order.
    float surface = 0.0f;  // a Surface, as the vertex stream carries it
    // Foliage: how easily it bends and the height in the model it bends from; the bend grows
    // with the square of the height above that.
    float suppleness = 0.0f;
    float bendHeight = 0.0f;
    float hollow = 0.0f;  // Ground: how low it lies against its surroundings, 0..1
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    std::size_t triangleCount() const { return indices.size() / 3; }

    // A box centred at `centre` before `rotation` turns it about `centre`.
    void AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, glm::vec3 colour);
    // A box narrowing from `bottomHalf` (x, z) at its base to `topHalf` at its top.
    void AddTaperedBox(glm::vec3 base, float height, glm::vec2 bottomHalf, glm::vec2 topHalf,
                       glm::quat rotation, glm::vec3 colour);
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour);
    void Append(const MeshData& other);
    // The vertices from `first` on become foliage that bends in the wind.
    void MakeFoliage(std::size_t first, float suppleness, float bendHeight = 0.0f);
};

}  // namespace engine::render
