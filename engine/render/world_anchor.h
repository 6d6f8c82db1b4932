#pragma once
// Holds its object at a world position, unrotated and at unit scale, whatever
// its parents do: a 3D stage that belongs to a screen's canvas (and goes with
// it) while the UI moves and scales the canvas to the screen's pixels. Its
// children turn and place themselves in the world's own frame. Placed when
// enabled and again after each frame's updates. A parent that scales
// unevenly must not be rotated (a canvas is not).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::render {

class WorldAnchor : public ComponentOf<WorldAnchor> {
public:
    glm::vec3 position{0.0f};

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};

}  // namespace engine::render
