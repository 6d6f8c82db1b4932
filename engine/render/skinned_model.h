#pragma once
// A model drawn by skinning: rest-pose vertices tied to up to four bones each,
// the skeleton they hang on, what each bone is for in a four-legged body, and
// the coat pictures its texture coordinates sample (one picture a variant, so
// a herd need not look alike). The GPU places each vertex by the instance's
// bone matrices; SkinPoint does the same sum on the CPU.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/skeleton.h"
#include "engine/render/sprite_painter.h"

namespace engine::render {

struct SkinnedVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    std::array<std::uint8_t, 4> bones{};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};  // add up to 1
};

enum class GaitFamily {
    Cat,     // walks, trots, bounds with a flexing back
    Hoofed,  // walks, trots, gallops
    Heavy,   // walks and trots only (an elephant's fastest is a fast walk)
};

// Which bone does what, and the body's measures the motion keeps to.
struct QuadrupedRig {
    struct Leg {
        int upper = -1, lower = -1, foot = -1;
        bool front = false;
        float side = 1.0f;  // +1 the animal's left (+X), -1 its right
    };
    int pelvis = -1, spine = -1, chest = -1, head = -1, jaw = -1;
    std::array<int, 2> neck{-1, -1};
    std::array<int, 2> ears{-1, -1};
    std::array<int, 4> tail{-1, -1, -1, -1};
    std::array<int, 3> trunk{-1, -1, -1};
    std::array<Leg, 4> legs{};  // front left, front right, hind left, hind right
    float shoulderHeight = 1.0f;
    float hipHeight = 1.0f;
    float bodyLength = 1.0f;
    float bodyWidth = 0.5f;
    GaitFamily gaits = GaitFamily::Hoofed;
    bool bites = false;  // attacks with its jaws (a predator), else with its head and horns
};

struct SkinnedModel {
    Skeleton skeleton;
    QuadrupedRig rig;
    std::vector<SkinnedVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Picture> coats;  // empty when not painted (nothing will draw it)

    std::size_t triangleCount() const { return indices.size() / 3; }
    // The rest pose as plain geometry, for silhouettes and measures.
    MeshData RestMesh() const;
};

glm::vec3 SkinPoint(const SkinnedVertex& vertex, std::span<const glm::mat4> palette);

}  // namespace engine::render
