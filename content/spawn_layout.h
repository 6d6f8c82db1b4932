#pragma once
// Where a mission's animals start on a map: the player's start and the target spawn points. All
// of them stand on dry, gentle ground (above the map's water, no steeper than a creature can
// walk), and the player's animal can walk from its start to every spawn point and back by its
// climbing rule, so no target waits where it cannot be reached. The points lie near two rings
// around the start; the start is the map's middle, or the nearest place there that qualifies.

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/character_mover.h"

namespace engine {
class Terrain;
}

namespace content {

struct SpawnLayoutSettings {
    int innerSpawnPoints = 4;        // on a ring this far from the start ...
    float innerSpawnRadius = 60.0f;  // metres
    int outerSpawnPoints = 4;        // ... and on a wider one, turned half a step
    float outerSpawnRadius = 150.0f;
    float searchRadius = 80.0f;     // how far from its place on the ring a point may move
    float spacing = 32.0f;          // metres at least between any two points and the start
    float dryMargin = 0.5f;         // metres above the water
    float gentleSlope = 20.0f;      // degrees; every creature kind walks up this
    float edgeMargin = 20.0f;       // metres from the terrain's edges
    float routeCell = 2.0f;         // metres between the grid points walks are judged on
    float routeSlopeMargin = 5.0f;  // degrees under the climbing rule's limit: animals stray
    // The player's animals' climbing rule (their character movers keep the defaults).
    engine::CharacterMoverSettings climbing;
};

struct SpawnLayout {
    glm::vec3 start{0.0f};
    std::vector<glm::vec3> points;  // inner ring first, each on the ground
};

// The layout on the terrain (world positions). A ring place with no qualifying ground within
// searchRadius keeps its place on the ring, on the ground there.
SpawnLayout PlanSpawnLayout(const engine::Terrain& terrain, const SpawnLayoutSettings& settings);

}  // namespace content
