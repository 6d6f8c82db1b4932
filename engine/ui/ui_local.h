#pragma once
// Internals shared by the UI sources; nothing outside engine/ui includes this.

#include <array>
#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;
class Graphic;
class Selectable;

namespace detail {

// From a rectangle's own space to screen pixels.
struct ScreenMapper {
    glm::mat4 world{1.0f};
    bool project = false;  // a world-space canvas seen through the camera
    glm::mat4 viewProjection{1.0f};
    glm::vec2 screen{0.0f};
    // False for a point level with or behind the camera.
    bool Map(glm::vec2 local, glm::vec2& out) const;
};

// The mapper for a rectangle whose world matrix is `world` on `canvas` (or none).
ScreenMapper MapperFor(const Canvas* canvas, const glm::mat4& world);

// The four corners of `rect` in screen pixels; false if one is behind the camera.
bool MapCorners(const ScreenMapper& map, const Rect& rect, std::array<glm::vec2, 4>& out);

bool QuadContains(const std::array<glm::vec2, 4>& quad, glm::vec2 point);

glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

struct Registries {
    ComponentRegistry<Canvas> canvases;
    ComponentRegistry<Graphic> graphics;
    ComponentRegistry<Selectable> selectables;
};

// The registries of the installed UI module, or null without one.
Registries* RegistriesOfCurrent();

}  // namespace detail
}  // namespace engine::ui
