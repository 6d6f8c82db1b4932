/*
 * Works out a camera's matrices and chooses the main camera from the render module's list, which
 * enabling and disabling keep up to date.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"

namespace engine::render {

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // lookAt wants a point to look at, not a direction, hence eye plus forward.
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

Camera* Camera::main() {
    auto* module = Engine::Current().GetModule<RenderModule>();
    if (!module) {
        return nullptr;
    }
    Camera* best = nullptr;
    module->cameras().ForEach([&](Camera& c) {
        // Strictly greater, so the first camera met wins a tie: depths 0, 5, 5 give the second.
        if (!best || c.depth > best->depth) {
            best = &c;
        }
    });
    return best;
}

void Camera::OnEnable() {
    if (auto* module = Engine::Current().GetModule<RenderModule>()) {
        module->cameras().Add(*this);
    }
}

void Camera::OnDisable() {
    if (auto* module = Engine::Current().GetModule<RenderModule>()) {
        module->cameras().Remove(*this);
    }
}

}  // namespace engine::render
