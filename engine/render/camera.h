#pragma once
// A perspective camera on a game object: it looks along its transform's
// forward (+Z) with its up. The renderer draws through the main camera, the
// enabled one with the highest depth (the earliest enabled on a tie).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::render {

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;

    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewMatrix() const;

    // Null when no camera is enabled, or no render module is installed.
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
