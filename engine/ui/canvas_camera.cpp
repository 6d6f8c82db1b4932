/*
 * Maps world points to screen pixels through a left-handed perspective view, dividing by the depth
 * that the projection leaves in w.
 */
#include "engine/ui/canvas_camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine::ui {

glm::mat4 CanvasCamera::ViewProjection(glm::vec2 screenSize) const {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // A screen without height gets a square aspect instead of a division by zero.
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip) *
           glm::lookAtLH(position, position + forward, up);
}

glm::vec3 CanvasCamera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const glm::vec4 clip = ViewProjection(screenSize) * glm::vec4(world, 1.0f);
    // Dividing by a negative w would mirror points behind the camera onto the screen.
    if (clip.w <= 0.0f) {
        return glm::vec3(0.0f, 0.0f, clip.w);
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3((ndc + 1.0f) * 0.5f * screenSize, clip.w);
}

}  // namespace engine::ui
