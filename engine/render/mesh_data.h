#pragma once
// Geometry as the renderer takes it: triangles of coloured vertices, flat
// shaded (every face has its own vertices), in the model's own space with the
// origin on the ground under the model, +Y up and +Z forward.
//
// Animated models mark each vertex with the limb it belongs to and the point
// that limb turns about; the pose (PosedVertex) moves limbs, so one mesh and
// a few numbers per instance draw a whole walking herd in one call.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::render {

enum class Limb : std::uint8_t {
    Body = 0,
    FrontLeftLeg,
    FrontRightLeg,
    BackLeftLeg,
    BackRightLeg,
    Head,  // and neck: nods with the stride
    Tail,  // sways
    // Not posed: plants bend in the wind (pivot.y the height they bend from, pivot.x how
    // easily), and the ground (pivot.x how low it lies against its surroundings, 0..1, where
    // rain gathers in puddles).
    Foliage,
    Ground,
};

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 colour{1.0f};
    glm::vec3 pivot{0.0f};  // where the limb turns
    float limb = 0.0f;      // a Limb, as the vertex stream carries it
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    std::size_t triangleCount() const { return indices.size() / 3; }

    // A box centred at `centre` before `rotation` turns it about `centre`.
    void AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, glm::vec3 colour,
                Limb limb = Limb::Body, glm::vec3 pivot = glm::vec3(0.0f));
    // A box narrowing from `bottomHalf` (x, z) at its base to `topHalf` at its top.
    void AddTaperedBox(glm::vec3 base, float height, glm::vec2 bottomHalf, glm::vec2 topHalf,
                       glm::quat rotation, glm::vec3 colour, Limb limb = Limb::Body,
                       glm::vec3 pivot = glm::vec3(0.0f));
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour,
                     Limb limb = Limb::Body, glm::vec3 pivot = glm::vec3(0.0f));
    void Append(const MeshData& other);
};

// How an instance stands: where it is in its gait and how far it has fallen.
struct Pose {
    float phase = 0.0f;   // radians through the walk cycle
    float stride = 0.0f;  // 0 standing still .. 1 full swing
    float fallen = 0.0f;  // 0 standing .. 1 lying on its side, dead
    float lift = 0.0f;    // half the body's width: keeps a fallen body on the ground
};

// The vertex as the shaders place it in model space; the GL device's vertex
// shader does the same sums.
MeshVertex PosedVertex(const MeshVertex& vertex, const Pose& pose);

}  // namespace engine::render
