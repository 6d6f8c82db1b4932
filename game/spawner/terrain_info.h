#pragma once
// The spawner's ground probe: moved to a candidate point and asked what
// ground lies there. A ray runs straight down from RayAbove units above the
// probe, RayLength units long (by default 100 and 200, so ground more than 100
// units below or above it is not found and the position reads as invalid).
//
// On a height-map terrain the probe also reads the slope from the terrain
// data and the dominant texture layer from its weight maps; on mesh ground
// the slope comes from the hit's normal.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics.h"
#include "engine/terrain/terrain.h"

namespace game {

class TerrainInfo : public engine::ComponentOf<TerrainInfo> {
public:
    enum class TerrainTypeEnum : std::int32_t { HeightmapTerrain = 0, MeshTerrain = 1 };

    std::int32_t surfaceIndex = 0;
    engine::Ref<engine::Terrain> terrain;
    std::shared_ptr<engine::TerrainData> terrainData;
    glm::vec3 terrainPos{0.0f};
    engine::RaycastHit hit;
    float height = 0.0f;
    bool positionInvalid = false;
    float terrainAngle = 0.0f;  // degrees
    glm::vec2 normalizedPos{0.0f};
    TerrainTypeEnum TerrainType = TerrainTypeEnum::HeightmapTerrain;
    // What the ground ray hits; the spawner gives it its TerrainInfoLayerMask.
    engine::LayerMask TerrainInfoLayerMask = engine::kAllLayers;
    // The ground ray's reach; steep maps give it more.
    float RayAbove = 100.0f;
    float RayLength = 200.0f;

    void UpdateTerrainInfo();
    // The texture-layer weights at a world point, one per layer in layer order.
    std::vector<float> GetTextureBlend(glm::vec3 Pos) const;
    // The heaviest layer there: the first strictly greatest, 0 when all are equal.
    int GetDominateTexture(glm::vec3 Pos) const;
};

}  // namespace game
