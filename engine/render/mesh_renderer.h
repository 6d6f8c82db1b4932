#pragma once
// Draws a model at its game object's placement. The model is named (for
// example "models/zebra") and built once by the render module's mesh source;
// every renderer of one model is drawn in one instanced call. Animated models
// walk with `stride` and fall with `fallen` (see Pose in mesh_data.h).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::render {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    std::string mesh;
    glm::vec4 tint{1.0f};
    float stride = 0.0f;     // 0 standing .. 1 full swing of the legs
    float gaitRate = 1.2f;   // walk cycles per second of game time while striding
    float gaitPhase = 0.0f;  // radians; advanced by the render module
    float fallen = 0.0f;     // 0 standing .. 1 lying dead on its side
    bool castShadows = true;
    // A skinned model's skinning matrices, one a bone, written each frame by its animator;
    // none (or a count that is not the model's) draws its rest pose.
    std::vector<glm::mat4> bones;
    int variant = 0;  // which of the model's coats it wears

    // Kept by the render module: the slot of `resolvedMesh`, or -1 while unresolved.
    int meshSlot = -1;
    int meshGeneration = -1;
    std::string resolvedMesh;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
