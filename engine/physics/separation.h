#pragma once
// Standing characters keep apart: how far one upright body must move along the ground to
// stand clear of another. A body is taken as an upright cylinder around its collider's centre
// (a capsule's whole height, a sphere's diameter), so two animals overlap when their heights
// overlap and their axes are closer than their radii together.

#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Collider;

struct UprightBody {
    glm::vec3 centre{0.0f};  // world
    float radius = 0.0f;
    float halfHeight = 0.0f;  // from the centre to either end

    // A capsule or sphere collider where its object stands now (scaled as the physics world
    // scales it); none for other shapes.
    static std::optional<UprightBody> Of(const Collider& collider);
};

// The shortest move along the ground (x, z) that takes `self` clear of `other`; zero when they
// do not overlap. Bodies whose axes meet part along `fallback` (a unit direction).
glm::vec2 PushOut(const UprightBody& self, const UprightBody& other, glm::vec2 fallback);

}  // namespace engine
