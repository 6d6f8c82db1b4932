/*
 * Converts world points into the 0..1 coordinates of the terrain data, using the object's position
 * as the base corner. Height lookups and the bounds test both start from NormalizedPosition, so
 * terrainData must be set before either is called.
 */
#include "engine/terrain/terrain.h"

#include "engine/core/world.h"

namespace engine {

glm::vec3 Terrain::GetPosition() const {
    return transform().position();
}

glm::vec2 Terrain::NormalizedPosition(glm::vec3 worldPosition) const {
    KESTROVA_ASSERT(terrainData != nullptr, "a terrain without terrain data");
    const glm::vec3 base = GetPosition();
    const glm::vec3 size = terrainData->size();
    // The y of the result carries world z. With base.x 100 and size.x 200, a world x of 150 gives
    // 0.25.
    return {(worldPosition.x - base.x) / size.x, (worldPosition.z - base.z) / size.z};
}

float Terrain::SampleHeight(glm::vec3 worldPosition) const {
    const glm::vec2 at = NormalizedPosition(worldPosition);
    return terrainData->GetInterpolatedHeight(at.x, at.y);
}

bool Terrain::Contains(glm::vec3 worldPosition) const {
    const glm::vec2 at = NormalizedPosition(worldPosition);
    return at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
}

Ref<Terrain> Terrain::activeTerrain() {
    return FindObjectOfType<Terrain>();
}

}  // namespace engine
