/*
 * Finds the ground under the probe's own position and leaves the answer in its public fields.
 * UpdateTerrainInfo casts the ray and then follows either the mesh branch or the height-map
 * branch, which also asks the texture methods for the dominant layer. Callers move the probe first
 * and test positionInvalid afterwards, since a failed probe leaves height and terrainAngle from an
 * earlier one.
 */
#include "game/spawner/terrain_info.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {
namespace {

// Straight up and a surface normal, in degrees.
float AngleFromUp(glm::vec3 normal) {
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp. A
    // normal of (0, 1, 0) gives 0 degrees and a vertical wall 90.
    const float cosine =
        std::clamp(glm::dot(glm::normalize(normal), glm::vec3(0, 1, 0)), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace

void TerrainInfo::UpdateTerrainInfo() {
    engine::Transform& probe = transform();
    const glm::vec3 p = probe.position();
    const bool found = engine::Physics::Raycast(p + glm::vec3(0, RayAbove, 0), glm::vec3(0, -1, 0),
                                                hit, RayLength, TerrainInfoLayerMask);
    if (TerrainType == TerrainTypeEnum::MeshTerrain) {
        if (!found) {
            positionInvalid = true;
            return;
        }
        positionInvalid = false;
        probe.SetPosition({p.x, hit.point.y, p.z});
        height = hit.point.y;
        terrainAngle = AngleFromUp(hit.normal);
        return;
    }
    engine::Ref<engine::Terrain> hitTerrain;
    if (found && hit.gameObject) {
        hitTerrain = hit.gameObject->GetComponent<engine::Terrain>();
    }
    // The nearest hit has to be the terrain itself: if an object without terrain data lies above
    // it, the position is invalid.
    if (!hitTerrain || !hitTerrain->terrainData) {
        positionInvalid = true;
        return;
    }
    positionInvalid = false;
    terrain = hitTerrain;
    terrainData = hitTerrain->terrainData;
    height = hitTerrain->SampleHeight(p);
    probe.SetPosition({p.x, height, p.z});
    terrainPos = hitTerrain->GetPosition();
    // Needs terrainData and terrainPos from the lines above, because the texture lookup reads both
    // fields.
    surfaceIndex = GetDominateTexture(probe.position());
    const glm::vec3 size = terrainData->size();
    // The share of the way along each side: on a terrain that starts at x 100 and is 500 wide, x
    // 225 gives 0.25.
    normalizedPos = {(p.x - terrainPos.x) / size.x, (p.z - terrainPos.z) / size.z};
    terrainAngle = terrainData->GetSteepness(normalizedPos.x, normalizedPos.y);
}

std::vector<float> TerrainInfo::GetTextureBlend(glm::vec3 Pos) const {
    if (!terrainData || terrainData->alphamapLayers() == 0) {
        return {};
    }
    const glm::vec3 size = terrainData->size();
    // For a weight map 512 wide on a terrain 1000 wide, a point 250 in falls in column 128, and
    // one at 1000 gives 512, which is clamped to 511.
    const int width = terrainData->alphamapWidth();
    const int rows = terrainData->alphamapHeight();
    // The far edge of the terrain maps one texel past the weight map: read the last one.
    const int column =
        std::clamp(static_cast<int>((Pos.x - terrainPos.x) / size.x * static_cast<float>(width)), 0,
                   width - 1);
    const int row = std::clamp(
        static_cast<int>((Pos.z - terrainPos.z) / size.z * static_cast<float>(rows)), 0, rows - 1);
    return terrainData->GetAlphamaps(column, row, 1, 1);
}

int TerrainInfo::GetDominateTexture(glm::vec3 Pos) const {
    return engine::TerrainData::DominantLayer(GetTextureBlend(Pos));
}

}  // namespace game
