#pragma once
// A height-map terrain placed in the world: its data and its base corner,
// the object's world position (the terrain is never rotated or scaled; it
// spans position .. position + data size along x and z).
//
// Characters stand on a terrain by sampling it (SampleHeight costs
// nanoseconds); rays are for what sampling cannot answer.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/terrain/terrain_data.h"

namespace engine {

class Terrain : public ComponentOf<Terrain> {
public:
    // Shared: copies of the terrain (instantiation) use the same data.
    std::shared_ptr<TerrainData> terrainData;

    glm::vec3 GetPosition() const { return transform().position(); }
    // The ground height at the world point's x and z, relative to the
    // terrain's base (add GetPosition().y for a world height); points outside
    // the terrain read the nearest edge.
    float SampleHeight(glm::vec3 worldPosition) const {
        KESTROVA_ASSERT(terrainData != nullptr, "a terrain without terrain data");
        const glm::vec3 base = GetPosition();
        return terrainData->GetHeightAtOffset(worldPosition.x - base.x, worldPosition.z - base.z);
    }
    // The world point's x and z in the terrain's 0..1 coordinates (not clamped).
    glm::vec2 NormalizedPosition(glm::vec3 worldPosition) const {
        KESTROVA_ASSERT(terrainData != nullptr, "a terrain without terrain data");
        const glm::vec3 base = GetPosition();
        const glm::vec3 size = terrainData->size();
        return {(worldPosition.x - base.x) / size.x, (worldPosition.z - base.z) / size.z};
    }
    // Whether x and z lie within the terrain's span (edges included).
    bool Contains(glm::vec3 worldPosition) const;

    // The first live terrain on an active object, or none.
    static Ref<Terrain> activeTerrain();
};

}  // namespace engine
