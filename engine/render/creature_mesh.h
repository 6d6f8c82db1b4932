#pragma once
// Low-poly four-legged animals built from a body plan. The plan's numbers are
// metres; the model stands on the ground at the origin facing +Z. Kinds differ
// by proportions and by what they carry (horns, tusks, trunk, mane) and by
// their coat, so that each reads at a glance from the camera's distance.

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

enum class HornStyle { None, Nose, Curved, Ossicones, Spiral };
enum class CoatPattern { Plain, Stripes, Spots };

struct CreatureShape {
    float bodyLength = 1.4f;
    float bodyHeight = 0.6f;
    float bodyWidth = 0.45f;
    float shoulderRise = 0.0f;  // how much higher the front of the back is than the rear
    float legLength = 0.8f;
    float legThickness = 0.12f;
    float neckLength = 0.35f;
    float neckRise = 35.0f;  // degrees above the horizontal
    float neckThickness = 0.22f;
    float headLength = 0.38f;
    float headHeight = 0.24f;
    float headWidth = 0.22f;
    float earSize = 0.08f;
    float tailLength = 0.55f;  // 0: no tail
    float tailThickness = 0.05f;
    HornStyle horns = HornStyle::None;
    float hornLength = 0.0f;
    float tuskLength = 0.0f;
    float trunkLength = 0.0f;
    bool mane = false;
    float maneSize = 0.25f;
    glm::vec3 coat{0.75f, 0.6f, 0.4f};
    glm::vec3 belly{0.9f, 0.85f, 0.75f};
    glm::vec3 accent{0.35f, 0.25f, 0.15f};  // mane, horns, hooves, tail tip
    CoatPattern pattern = CoatPattern::Plain;
    glm::vec3 patternColour{0.1f, 0.1f, 0.1f};
};

MeshData BuildCreatureMesh(const CreatureShape& shape);

}  // namespace engine::render
