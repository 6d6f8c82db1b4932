#pragma once
// Swings a walking model's legs as fast as its object really moves: the
// MeshRenderer on the same object gets a stride and a cycle rate from the
// object's speed over the ground, so a creature moved by any code (an AI, a
// character mover, a pool) walks, trots or stands without telling the renderer.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::render {

class MotionGait : public ComponentOf<MotionGait> {
public:
    float fullStrideSpeed = 4.0f;  // metres a second at which the legs swing fully
    float strideLength = 1.6f;     // metres covered by one walk cycle

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec3 m_last{0.0f};
    bool m_placed = false;
};

}  // namespace engine::render
