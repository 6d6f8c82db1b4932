#include "game/spawner/vorn_system.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/button.h"
#include "game/spawner/spawn_attempts.h"
#include "game/spawner/spawn_node.h"
#include "game/spawner/spawner_local.h"
#include "game/spawner/vorn_pool.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {
namespace {

using spawner_detail::Category;
using spawner_detail::kCategories;

// The spawner's resources: templates made once per engine, as loaded assets would be.
const engine::GameObject& TerrainInfoResource() {
    static engine::Ref<engine::GameObject> resource;
    // If the template has been destroyed in the meantime the reference reads as empty, and the
    // next call builds a new one.
    if (!resource) {
        engine::GameObject& probe = engine::Templates::Create("Terrain Info");
        probe.AddComponent<TerrainInfo>();
        resource = engine::Ref<engine::GameObject>(probe);
    }
    return *resource;
}

const engine::GameObject& SpawnNodeResource() {
    static engine::Ref<engine::GameObject> resource;
    if (!resource) {
        engine::GameObject& node = engine::Templates::Create("Vorn Spawn Node");
        node.AddComponent<SpawnNode>();
        // PlaceNode takes child 0 of the node as the holder, so this has to stay the first child.
        engine::Templates::Create("Children Holder", node.transform());
        resource = engine::Ref<engine::GameObject>(node);
    }
    return *resource;
}

}  // namespace

void VornSystem::Awake() {
    // The spawn attempts reach the spawner through Instance, so it has to be set before the first
    // Create.
    Instance = engine::Ref<VornSystem>(this);
    engine::GameObject& checker =
        engine::Instantiate(TerrainInfoResource(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    m_InstancedChecker = engine::Ref<engine::GameObject>(checker);
    SpawnNode =
        engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&SpawnNodeResource()));
    m_TerrainInfo = checker.GetComponent<TerrainInfo>();

    const engine::Ref<engine::Terrain> active = engine::Terrain::activeTerrain();
    if (!active && TerrainType != TerrainTypeEnum::MeshTerrain) {
        engine::Debug::LogError(
            "No terrain could be found, Vorn has been disabled. Please ensure you have an active "
            "terrain in your scene. If your terrain is being procedurally built, keep Vorn "
            "inactive "
            "until it has finished building. If you are using a Mesh Terrain, ensure you are using "
            "the Mesh Terrain Setting located under the Terrain Info tab.");
        // An empty m_TerrainInfo is what switches spawning off: Create then skips TrySpawn but
        // still runs the despawn pass.
        m_TerrainInfo = nullptr;
    }
    if (Biome.empty()) {
        engine::Debug::LogError(
            "You currently have 0 biomes. Vorn needs at least 1 biome in order to work. To creat "
            "one, go to the Biome Options, press the 'Add Biome' button, and create an object for "
            "it. Ensure that you have also assigned textures to define your biome.");
    }
    // Mesh ground is not matched by texture, so a biome without textures needs no warning there.
    if (TerrainType != TerrainTypeEnum::MeshTerrain) {
        for (const VornClass& b : Biome) {
            if (b.TerrainTextures.empty()) {
                engine::Debug::LogWarning(
                    "Your " + b.CategoryName +
                    " biome has 0 textures. Please assign at least 1 texture to this biome by "
                    "pressing the 'Add Texture' button and assigning a texture from your terrain "
                    "to "
                    "it. This will be used to spawn objects to the portions of your terrain with "
                    "this texture and any others you apply.");
            }
        }
    }
    engine::GameObject& pool = engine::GameObject::Create("(Vorn) Object Pool");
    pool.transform().SetParent(&transform(), false);
    ObjectPool = engine::Ref<engine::GameObject>(pool);

    // Fetched from the checker again because m_TerrainInfo may have been cleared just above.
    TerrainInfo& probe = *checker.GetComponent<TerrainInfo>();
    probe.TerrainType = TerrainType;
    probe.TerrainInfoLayerMask = TerrainInfoLayerMask;
    probe.RayAbove = TerrainInfoRayAbove;
    probe.RayLength = TerrainInfoRayLength;
    // In height-map mode m_TerrainInfo is still set only if an active terrain was found, so active
    // can be dereferenced here.
    if (m_TerrainInfo && TerrainType == TerrainTypeEnum::HeightmapTerrain) {
        probe.terrain = active;
        probe.terrainData = active->terrainData;
        probe.terrainPos = active->GetPosition();
        checker.transform().SetParent(&transform());
    }
}

void VornSystem::Start() {
    StartCoroutine(InitializeVorn());
}

engine::Routine VornSystem::InitializeVorn() {
    if (TerrainType == TerrainTypeEnum::MeshTerrain && Biome.size() > 1) {
        Biome.resize(1);
        BiomeList.resize(1);
    }
    AssignRarityCategories();
    if (UseSpawnIDs == UseSpawnIDsEnum::Yes) {
        MakeSpawnIdMenu();
    }
    bool found = true;
    if (PlayerTransformType == PlayerTransformTypeEnum::Instantiated) {
        co_await engine::WaitForSeconds{0.1f};
        const engine::Ref<engine::GameObject> player =
            engine::GameObject::Find(PlayerTransformName);
        m_PlayerObject = player ? engine::Ref<engine::Transform>(player->transform()) : nullptr;
        found = static_cast<bool>(m_PlayerObject);
    } else if (!m_PlayerObject) {
        if (PlayerSource) {
            m_PlayerObject = PlayerSource();
        }
        found = static_cast<bool>(m_PlayerObject);
    }
    if (!found) {
        m_TerrainInfo = nullptr;
        engine::Debug::LogError(
            "Your Player Transform object has not been assigned, Vorn has been disabled. You need "
            "to assign your player object to the Player Transform slot of the Vorn Editor under "
            "Spawning Options. If your player is instantiated, use the Instantiated Player "
            "Transform Type.");
    }
    if (m_TerrainInfo) {
        for (int n = 0; n < StartingAIAmount; ++n) {
            Create();
        }
    }
    for (;;) {
        co_await engine::WaitForSeconds{m_UpdateTickFrequency};
        Create();
    }
}

// Sorts the configured kinds into each biome's rarity lists and resets their live counts. If Biome
// and BiomeList differ in length, the surplus entries are left out.
void VornSystem::AssignRarityCategories() {
    for (std::size_t i = 0; i < Biome.size() && i < BiomeList.size(); ++i) {
        VornClass& b = Biome[i];
        for (Category c : kCategories) {
            spawner_detail::CategoryView view = spawner_detail::View(b, BiomeList[i], c);
            for (const engine::Ref<VornObject>& kind : view.all) {
                if (!kind) {
                    engine::Debug::LogWarning("The Biome '" + b.CategoryName +
                                              "' is missing a Vorn Object in the " +
                                              spawner_detail::ListName(c) +
                                              " list. Please check where you are missing an "
                                              "object and remove it or assign a Vorn Object.");
                    // The empty slot stays in the full list, so a draw of generation type 0 can
                    // still land on it; Attempt then spawns nothing.
                    continue;
                }
                VornObjectList& list = *view.byRarity[static_cast<std::size_t>(kind->Rarity)];
                // A kind entered twice is added once, so duplicates do not raise its chance when
                // drawing by rarity. Drawing from the full list with type 0, they do.
                if (std::find(list.begin(), list.end(), kind) == list.end()) {
                    list.push_back(kind);
                    kind->CurrentPopulation = 0;
                }
            }
        }
    }
}

void VornSystem::Create() {
    // The player found at start; without one there is no centre to spawn or despawn around.
    if (!m_PlayerObject) {
        return;
    }
    const glm::vec3 player = m_PlayerObject->position();
    // The limit is tested per attempt and not per member: at 19 of 20, a group of 3 is still
    // placed and brings the total to 22.
    if (m_TerrainInfo && m_CurrentSpawnedObjects < m_MaxObjectsToSpawn) {
        TrySpawn(player);
    }
    // Runs even when spawning is off or the limit is reached, since this is what makes room again.
    DespawnPass(player);
}

// Takes one random point, lets the probe find the ground there and gives up at the first failed
// test. A rejected point is not replaced; the next try comes with the next Create.
void VornSystem::TrySpawn(glm::vec3 player) {
    TerrainInfo& probe = *m_TerrainInfo;
    // Only x and z of the offset survive, as y is replaced by the ground. With m_MaxRadius 100, an
    // offset of (0.3, 0.8, -0.4) lands 30 and -40 away, which is 50 on the map.
    m_PositionToSpawn =
        player + engine::Random::insideUnitSphere() * static_cast<float>(m_MaxRadius);
    // Sets the middle of the vertical search. With RayAbove 100 and RayLength 200, the ray covers
    // the span from 150 above the player to 50 below.
    probe.transform().SetPosition({m_PositionToSpawn.x, player.y + 50.0f, m_PositionToSpawn.z});
    probe.UpdateTerrainInfo();
    const glm::vec3 at = probe.transform().position();
    float ground = probe.height;
    if (TerrainType == TerrainTypeEnum::HeightmapTerrain && probe.terrain) {
        ground = probe.terrain->SampleHeight(m_PositionToSpawn);
    }
    m_ReceivedHeight.y = ground;
    m_PositionToSpawn = {at.x, ground, at.z};

    // Measured in three dimensions, so a difference in height also counts towards m_MinRadius.
    if (glm::distance(m_PositionToSpawn, player) < static_cast<float>(m_MinRadius)) {
        return;
    }
    // Keeps new groups at a distance from whatever is on the AILayerMask layers; with a mask of 0
    // the query is skipped.
    if (UseLayerDetection == UseLayerDetectionEnum::Yes && AILayerMask != 0 &&
        !engine::Physics::OverlapSphere(
             m_PositionToSpawn, static_cast<float>(AILayerMaskDectectionDistance), AILayerMask)
             .empty()) {
        return;
    }
    // Both slope limits are themselves allowed. In height-map mode this test also guards the
    // terrainData access below, because a valid probe has set it.
    if (probe.positionInvalid || probe.terrainAngle < static_cast<float>(minSteepness) ||
        probe.terrainAngle > static_cast<float>(maxSteepness)) {
        return;
    }
    const bool heightmap = TerrainType == TerrainTypeEnum::HeightmapTerrain;
    if (heightmap) {
        const auto& layers = probe.terrainData->terrainLayers();
        // The unsigned cast makes a negative index huge, so the single comparison below covers
        // both ends.
        const auto index = static_cast<std::size_t>(probe.surfaceIndex);
        m_Texture = index < layers.size() ? layers[index] : std::string();
    }
    // Each matching biome makes its own roll, so one point can receive groups from several biomes
    // that share the texture.
    for (std::size_t i = 0; i < Biome.size() && i < BiomeList.size(); ++i) {
        const VornClass& b = Biome[i];
        if (heightmap && std::find(b.TerrainTextures.begin(), b.TerrainTextures.end(), m_Texture) ==
                             b.TerrainTextures.end()) {
            continue;
        }
        const float r = engine::Random::value();
        const float total = static_cast<float>(b.WildlifeOdds + b.CreaturesOdds + b.NPCOdds);
        // With no odds at all the divisions below would divide by zero, so the biome is passed
        // over.
        if (total <= 0.0f) {
            continue;
        }
        // The odds are weights and need not add up to 100. Odds of 75, 20 and 5 give 0.75, 0.2 and
        // 0.05, so r = 0.8 picks creatures; 30, 10 and 10 give 0.6, 0.2 and 0.2.
        const float w = static_cast<float>(b.WildlifeOdds) / total;
        const float c = static_cast<float>(b.CreaturesOdds) / total;
        const float n = static_cast<float>(b.NPCOdds) / total;
        const int biome = static_cast<int>(i);
        if (r < w) {
            WildlifeSpawning::AttemptWildlifeSpawn(biome);
        } else if (r < w + c) {
            CreatureSpawning::AttemptCreatureSpawn(biome);
        } else if (r < w + c + n) {
            NPCSpawning::AttemptNPCSpawn(biome);
        }
    }
}

// Releases entries farther away than m_DespawnRadius, along with those whose object no longer
// exists, and keeps the others in order.
void VornSystem::DespawnPass(glm::vec3 player) {
    // Both lists are compacted in one walk, and the released objects go back to
    // the pool only once the lists are whole again (hiding them runs callbacks).
    m_released.clear();
    std::size_t kept = 0;
    const std::size_t count = m_SpawnedObjects.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Ref<engine::GameObject>& g = m_SpawnedObjects[i];
        const bool release =
            !g || glm::distance(g->transform().position(), player) > m_DespawnRadius;
        if (!release) {
            // While nothing has been released, kept equals i and an entry must not be moved onto
            // itself. If entry 1 of four is released, entry 2 moves to 1 and entry 3 to 2, and
            // kept ends at 3.
            if (kept != i) {
                m_SpawnedObjects[kept] = std::move(g);
                SpawnIDList[kept] = std::move(SpawnIDList[i]);
            }
            ++kept;
            continue;
        }
        // Also done for an object that was destroyed elsewhere, so that its place under the caps
        // becomes free.
        CountOut(SpawnIDList[i]);
        if (g) {
            m_released.push_back(std::move(g));
        }
    }
    m_SpawnedObjects.resize(kept);
    SpawnIDList.resize(kept);
    for (const engine::Ref<engine::GameObject>& g : m_released) {
        // Releasing an earlier object runs callbacks that may have destroyed this one, so it is
        // tested again.
        if (g) {
            ReturnToPool(*g);
        }
    }
    m_released.clear();
}

// Erases index k from both lists so the pairs stay matched. The counters are left alone; callers
// decide whether CountOut applies.
void VornSystem::Unlist(std::size_t k) {
    m_SpawnedObjects.erase(m_SpawnedObjects.begin() + static_cast<std::ptrdiff_t>(k));
    SpawnIDList.erase(SpawnIDList.begin() + static_cast<std::ptrdiff_t>(k));
}

// Lowers the spawner's total and the live count of the kind with this SpawnID. The argument may
// refer to an entry of SpawnIDList, so that list must not be changed in here.
void VornSystem::CountOut(const std::string& id) {
    m_CurrentSpawnedObjects -= 1;
    // A kind listed by several biomes is still one kind: it is counted out once.
    m_countedOut.clear();
    for (const SpawnableObjects& s : BiomeList) {
        for (Category c : kCategories) {
            for (const engine::Ref<VornObject>& kind : spawner_detail::Kinds(s, c)) {
                // The asset's address is compared, so a kind found in two biomes goes from 3 to 2
                // and not to 1.
                if (!kind || kind->SpawnID != id ||
                    std::find(m_countedOut.begin(), m_countedOut.end(), kind.get()) !=
                        m_countedOut.end()) {
                    continue;
                }
                kind->CurrentPopulation -= 1;
                m_countedOut.push_back(kind.get());
            }
        }
    }
}

// The last step of a release: callers have already taken the object off both lists, so callbacks
// set off by hiding it find them matched.
void VornSystem::ReturnToPool(engine::GameObject& G) {
    // A dead creature's body is never reused: the pool would hand out a corpse.
    if (const auto creature = G.GetComponent<creature_ai::CreatureAI>();
        creature && !creature->alive()) {
        engine::Destroy(G);
        return;
    }
    VornPool::Despawn(G);
    // Moves the object out of its node's holder. The node retires when the holder has no children,
    // so a parked member left there would keep it in use.
    if (SpawnType == SpawnTypeEnum::Node && ObjectPool) {
        G.transform().SetParent(&ObjectPool->transform());
    }
}

// Releases one object completely: off the lists, out of the counts and back to the pool. An object
// that is not listed is ignored, so a repeated call changes nothing.
void VornSystem::DespawnObject(const engine::Ref<engine::GameObject>& object) {
    // A copy: the caller may hand in an entry of the list this changes.
    const engine::Ref<engine::GameObject> G = object;
    const auto found = std::find(m_SpawnedObjects.begin(), m_SpawnedObjects.end(), G);
    if (found == m_SpawnedObjects.end()) {
        return;
    }
    const auto k = static_cast<std::size_t>(found - m_SpawnedObjects.begin());
    // Copied because Unlist erases the entry that holds the string, and CountOut still needs it.
    const std::string id = SpawnIDList[k];
    Unlist(k);
    CountOut(id);
    if (G) {
        ReturnToPool(*G);
    }
}

// Releases the object without touching the counters. RemoveObjectFromPopulation followed by this
// makes the same changes as DespawnObject; the reverse order does not, because the object would no
// longer be listed.
void VornSystem::RemoveObjectNoPop(const engine::Ref<engine::GameObject>& object) {
    // A copy: the caller may hand in an entry of the list this changes.
    const engine::Ref<engine::GameObject> G = object;
    const auto found = std::find(m_SpawnedObjects.begin(), m_SpawnedObjects.end(), G);
    if (found == m_SpawnedObjects.end()) {
        return;
    }
    Unlist(static_cast<std::size_t>(found - m_SpawnedObjects.begin()));
    if (G) {
        ReturnToPool(*G);
    }
}

// Only counts the object out and leaves it in the lists and in the scene. Finish with
// RemoveObjectNoPop, since DespawnObject would count it out a second time.
void VornSystem::RemoveObjectFromPopulation(const engine::Ref<engine::GameObject>& object) {
    // A copy: the caller may hand in an entry of the list this changes.
    const engine::Ref<engine::GameObject> G = object;
    const auto found = std::find(m_SpawnedObjects.begin(), m_SpawnedObjects.end(), G);
    if (found == m_SpawnedObjects.end()) {
        return;
    }
    CountOut(SpawnIDList[static_cast<std::size_t>(found - m_SpawnedObjects.begin())]);
}

// Same release as DespawnObject, with a warning for an object the spawner does not list.
void VornSystem::RemoveObject(engine::GameObject& ObjectToRemove) {
    const engine::Ref<engine::GameObject> g(ObjectToRemove);
    if (std::find(m_SpawnedObjects.begin(), m_SpawnedObjects.end(), g) == m_SpawnedObjects.end()) {
        engine::Debug::LogWarning("The object " + ObjectToRemove.name() +
                                  " wasn't created with Vorn - Ignoring Object");
        return;
    }
    DespawnObject(g);
}

void VornSystem::SpawnByID(std::string SpawnID) {
    EnteredSpawnID = std::move(SpawnID);
    SpawnEnteredID();
}

void VornSystem::GetSpawnIDUI() {
    EnteredSpawnID = InputText ? InputText->text() : std::string();
    SpawnEnteredID();
}

// The panel is the resource "Vorn UI", the game's window for it. The engine's UI
// always has its event system, so the panel needs no object of its own for one.
void VornSystem::MakeSpawnIdMenu() {
    const engine::GameObject* panel = engine::Resources::Load("Vorn UI");
    if (panel == nullptr) {
        return;
    }
    engine::GameObject& menu = engine::Instantiate(*panel);
    for (const auto& label : menu.GetComponentsInChildren<engine::ui::Text>(true)) {
        if (label->gameObject().name() == "VornInputText") {
            InputText = label;
            break;
        }
    }
    if (const auto button = menu.GetComponentInChildren<engine::ui::Button>(true)) {
        button->onClick.AddListener(this, &VornSystem::GetSpawnIDUI);
    }
    menu.SetActive(false);
    SpawnIDMenu = engine::Ref<engine::GameObject>(menu);
}

void VornSystem::Update() {
    if (UseSpawnIDs == UseSpawnIDsEnum::Yes && engine::Input::GetKeyDown(VornSpawnIDKey)) {
        MenuToggle = !MenuToggle;
        if (SpawnIDMenu) {
            SpawnIDMenu->SetActive(MenuToggle);
        }
    }
}

// Makes one instance for each slot with the entered ID, so a kind listed in two biomes appears
// twice. These instances bypass the pool, the lists and the counters: no cap applies to them, and
// DespawnPass does not release them.
void VornSystem::SpawnEnteredID() {
    if (!m_PlayerObject) {
        return;
    }
    const glm::vec3 player = m_PlayerObject->position();
    for (const SpawnableObjects& s : BiomeList) {
        for (Category c : kCategories) {
            for (const engine::Ref<VornObject>& kind : spawner_detail::Kinds(s, c)) {
                if (!kind || kind->SpawnID != EnteredSpawnID || !kind->ObjectToSpawn) {
                    continue;
                }
                // A point on the sphere is exactly 10 units from the player, but it may lie above
                // or below.
                const glm::vec3 at = player + engine::Random::onUnitSphere() * 10.0f;
                const float yaw = static_cast<float>(engine::Random::Range(0, 360));
                engine::GameObject& made =
                    engine::Instantiate(*kind->ObjectToSpawn, at,
                                        glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
                engine::RaycastHit hit;
                // Searches from 50 above the point to 50 below it. On a miss the instance stays
                // where it was made.
                if (engine::Physics::Raycast(at + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 100.0f,
                                             TerrainInfoLayerMask)) {
                    made.transform().SetPosition(hit.point);
                }
            }
        }
    }
}

void VornSystem::OnDestroy() {
    // The pooled instances live under this object and go with it; parked
    // handles to them would only pile up over missions.
    VornPool::Clear();
    // Another spawner may have taken over Instance by now, so it is cleared only while it still
    // refers to this one.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

// The live counts are kept in the shared kind assets and not in the spawner, so they are reset
// there, slot by slot.
void VornSystem::OnApplicationQuit() {
    for (const SpawnableObjects& s : BiomeList) {
        for (Category c : kCategories) {
            for (const engine::Ref<VornObject>& kind : spawner_detail::Kinds(s, c)) {
                if (kind) {
                    kind->CurrentPopulation = 0;
                }
            }
        }
    }
}

}  // namespace game
