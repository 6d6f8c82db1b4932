/*
 * Turns the distance covered between two LateUpdates into stride and gait rate; height is left
 * out, so falling or climbing straight up moves no legs.
 */
#include "engine/render/motion_gait.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

void MotionGait::OnEnable() {
    m_placed = false;  // a jump while disabled (a pool's reuse) is no step
}

void MotionGait::LateUpdate() {
    const glm::vec3 now = transform().position();
    const float dt = Time::deltaTime();
    const auto renderer = GetComponent<MeshRenderer>();
    if (m_placed && renderer && dt > 0.0f) {
        const glm::vec2 moved{now.x - m_last.x, now.z - m_last.z};
        const float speed = glm::length(moved) / dt;
        // At 3.2 metres a second the defaults give stride 0.8 and 2 cycles a second.
        renderer->stride = std::clamp(speed / fullStrideSpeed, 0.0f, 1.0f);
        renderer->gaitRate = speed / std::max(strideLength, 0.01f);
    }
    m_last = now;
    m_placed = true;
}

}  // namespace engine::render
