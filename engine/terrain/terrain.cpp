#include "engine/terrain/terrain.h"

#include "engine/core/world.h"

namespace engine {

bool Terrain::Contains(glm::vec3 worldPosition) const {
    const glm::vec2 at = NormalizedPosition(worldPosition);
    return at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
}

Ref<Terrain> Terrain::activeTerrain() {
    return FindObjectOfType<Terrain>();
}

}  // namespace engine
