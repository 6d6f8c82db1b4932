#pragma once
// The ambient spawner. Once a tick it picks a random point around the player,
// probes the ground there, and lets every biome whose textures match the
// ground roll for a spawn of wildlife, creatures or people (spawn_attempts.h).
// Spawned objects come from the object pool, count against their kind's
// population cap and the total cap, and go back to the pool once the player
// is farther than the despawn radius. In node mode a group is parked under a
// spawn node that shows it only while the player is near.
//
// It must start after the player exists: in the gameplay scene it sits on the
// object "Vron", which is switched on when the hunt begins. Its biomes and
// kinds are content (content/spawner_content.h fills them before that).
//
// Invariants: m_SpawnedObjects and SpawnIDList have the same length and
// matching positions; m_CurrentSpawnedObjects counts spawns minus removals.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "game/spawner/terrain_info.h"
#include "game/spawner/vorn_class.h"

namespace game {

class VornSystem : public engine::ComponentOf<VornSystem> {
public:
    using TerrainTypeEnum = TerrainInfo::TerrainTypeEnum;
    enum class UseLayerDetectionEnum : std::int32_t { Yes = 0, No = 1 };
    enum class PlayerTransformTypeEnum : std::int32_t { Stardard = 1, Instantiated = 2 };
    enum class SpawnTypeEnum : std::int32_t { Stardard = 0, Node = 1 };
    enum class UseSpawnIDsEnum : std::int32_t { Yes = 0, No = 1 };

    // The running spawner, set at creation.
    inline static engine::Ref<VornSystem> Instance;

    TerrainTypeEnum TerrainType = TerrainTypeEnum::HeightmapTerrain;
    UseLayerDetectionEnum UseLayerDetection = UseLayerDetectionEnum::Yes;
    PlayerTransformTypeEnum PlayerTransformType = PlayerTransformTypeEnum::Stardard;
    SpawnTypeEnum SpawnType = SpawnTypeEnum::Stardard;
    float SpawnedHeight = 0.0f;  // runtime: the ground under the object being placed
    std::string m_Texture;       // runtime: the ground texture layer at the last candidate
    engine::Ref<engine::GameObject> SpawnNode;  // the spawn-node template
    std::int32_t SpawnNodeDeactivateDistance = 300;
    engine::Ref<engine::GameObject> ObjectPool;
    engine::Ref<engine::GameObject> CurrentNode;
    engine::Ref<engine::GameObject> ChildrenHolder;
    float SpawnNodeUpdateFrequency = 1.0f;
    engine::LayerMask TerrainInfoLayerMask = 0;
    // The ground probe's ray: from this far above the probe (which is moved 50
    // units above the player's height), this long. Maps with a big relief need more.
    float TerrainInfoRayAbove = 100.0f;
    float TerrainInfoRayLength = 200.0f;
    engine::LayerMask AILayerMask = 0;
    std::int32_t AILayerMaskDectectionDistance = 100;
    float m_UpdateTickFrequency = 1.0f;  // seconds of game time
    engine::Ref<engine::Transform> m_PlayerObject;
    // Where the scene says the player will be, for a player made after the scene
    // was built: read at start when m_PlayerObject is not set.
    std::function<engine::Ref<engine::Transform>()> PlayerSource;
    std::int32_t StartingAIAmount = 10;
    std::int32_t m_CurrentSpawnedObjects = 0;
    std::int32_t m_MaxObjectsToSpawn = 20;
    std::int32_t m_MinRadius = 150;
    std::int32_t m_MaxRadius = 300;
    float m_DespawnRadius = 450.0f;
    engine::Ref<TerrainInfo> m_TerrainInfo;  // none: spawning is off
    engine::Ref<engine::GameObject> m_InstancedChecker;
    glm::vec3 m_PositionToSpawn{0.0f};
    glm::vec3 m_ReceivedHeight{0.0f};
    std::int32_t minSteepness = 0;  // degrees, inclusive
    std::int32_t maxSteepness = 40;
    // On a height-map terrain with water, a Land kind's group point and members stand on
    // ground at least this far above the water (a member that would not is left out).
    float DryLandMargin = 0.5f;
    std::int32_t GroupAmount = 0;
    std::string PlayerTransformName = "Enter Player Name";
    std::vector<engine::Ref<engine::GameObject>> m_SpawnedObjects;
    std::vector<std::string> SpawnIDList;
    std::string EnteredSpawnID;
    // The spawn-by-ID tool, a developer's: with it on, VornSpawnIDKey shows and
    // hides a panel (SpawnIDMenu) where a kind's SpawnID is typed (InputText
    // shows it) and spawned near the player.
    UseSpawnIDsEnum UseSpawnIDs = UseSpawnIDsEnum::No;
    engine::KeyCode VornSpawnIDKey = engine::KeyCode::Escape;
    bool MenuToggle = false;
    engine::Ref<engine::GameObject> SpawnIDMenu;
    engine::Ref<engine::ui::Text> InputText;
    engine::Ref<engine::GameObject> m_InstancedObject;
    std::vector<SpawnableObjects> BiomeList;
    std::vector<VornClass> Biome;

    // One tick: a spawn attempt, then the despawn pass.
    void Create();
    void AssignRarityCategories();
    void DespawnObject(const engine::Ref<engine::GameObject>& G);
    void RemoveObjectNoPop(const engine::Ref<engine::GameObject>& G);
    void RemoveObjectFromPopulation(const engine::Ref<engine::GameObject>& G);
    void RemoveObject(engine::GameObject& ObjectToRemove);
    void SpawnByID(std::string SpawnID);
    void GetSpawnIDUI();  // spawns the SpawnID typed in the panel

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine InitializeVorn();
    void TrySpawn(glm::vec3 player);
    void DespawnPass(glm::vec3 player);
    // Position k leaves both lists; the counts are not touched.
    void Unlist(std::size_t k);
    void CountOut(const std::string& id);
    void ReturnToPool(engine::GameObject& G);
    void SpawnEnteredID();
    void MakeSpawnIdMenu();

    // Kept between ticks so a warm tick allocates nothing.
    std::vector<engine::Ref<engine::GameObject>> m_released;
    std::vector<const VornObject*> m_countedOut;
};

}  // namespace game
