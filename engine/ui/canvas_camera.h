#pragma once
// The camera a world-space canvas is seen through: a perspective view placed
// in the world (+Z forward, +Y up, +X right). The renderer's active camera
// hands one of these to the UI each frame (UiModule::SetCamera).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::ui {

struct CanvasCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    glm::mat4 ViewProjection(glm::vec2 screenSize) const;
    // Screen pixels (origin bottom left); z is the distance in front of the
    // camera, zero or less for a point level with or behind it.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

    bool operator==(const CanvasCamera&) const = default;
};

}  // namespace engine::ui
