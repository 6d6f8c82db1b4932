#pragma once
// The way over rough ground to the prey, as a player who looks at the hills would take it: a
// coarse grid over the terrain, where a step may go onto ground no steeper than the animal can
// climb, or down onto any ground (the animal can always walk downhill).

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace app {

struct RouteGround {
    glm::vec2 origin{0.0f};  // the grid's corner (world x, z)
    float cell = 8.0f;       // metres a side
    int cells = 0;           // per side
    float slopeLimit = 45.0f;
    std::function<float(glm::vec2)> height;     // world x, z -> metres
    std::function<float(glm::vec2)> steepness;  // world x, z -> degrees
};

// The cell centres from the one after `from` to the one holding `to`; empty when `to` cannot
// be reached or either point is off the grid.
std::vector<glm::vec2> FindRoute(const RouteGround& ground, glm::vec2 from, glm::vec2 to);

}  // namespace app
