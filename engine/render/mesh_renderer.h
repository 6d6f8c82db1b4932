#pragma once
// Draws a model at its game object's placement. The model is named (for
// example "models/zebra") and built once by the render module's mesh source;
// every renderer of one model is drawn in one instanced call.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::render {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    std::string mesh;
    glm::vec4 tint{1.0f};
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
