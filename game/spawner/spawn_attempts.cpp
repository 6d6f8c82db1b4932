#include "game/spawner/spawn_attempts.h"

#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/spawner/spawn_node.h"
#include "game/spawner/spawner_local.h"
#include "game/spawner/vorn_pool.h"
#include "game/spawner/vorn_system.h"
#include "packages/creature_ai/creature_ai.h"

namespace game {

VornObject::RarityEnum RarityForRoll(int roll) {
    // The bounds are tested from the highest down, so each test needs only its lower limit: 30
    // fails 45, passes 15 and is Uncommon.
    if (roll >= 45) {
        return VornObject::RarityEnum::Common;
    }
    if (roll >= 15) {
        return VornObject::RarityEnum::Uncommon;
    }
    if (roll >= 5) {
        return VornObject::RarityEnum::Rare;
    }
    return VornObject::RarityEnum::UltraRare;
}

void WildlifeSpawning::AttemptWildlifeSpawn(int i) {
    spawner_detail::Attempt(i, spawner_detail::Category::Wildlife);
}
void CreatureSpawning::AttemptCreatureSpawn(int i) {
    spawner_detail::Attempt(i, spawner_detail::Category::Creatures);
}
void NPCSpawning::AttemptNPCSpawn(int i) {
    spawner_detail::Attempt(i, spawner_detail::Category::NPC);
}

namespace spawner_detail {
namespace {

using engine::Random;
using TerrainTypeEnum = VornSystem::TerrainTypeEnum;

// Both ends included.
int RangeInclusive(int min, int max) {
    return Random::Range(min, max + 1);
}

void ChooseKind(VornClass& b, CategoryView& view) {
    // Drawn before the mode is looked at, so mode 0 uses up a random number here as well.
    const int roll = RangeInclusive(1, 100);
    if (view.generationType == 0 && !view.all.empty()) {
        // The upper end of Random::Range is left out, so size() itself is never drawn as an index.
        b.RandomObject = Random::Range(0, static_cast<int>(view.all.size()));
        view.objectToSpawn = view.all[static_cast<std::size_t>(b.RandomObject)];
    } else if (view.generationType == 1) {
        // An empty rarity list changes nothing: a roll of 3 with no UltraRare kinds repeats the
        // category's last choice, or spawns nothing if there has been none yet.
        VornObjectList& list = *view.byRarity[static_cast<std::size_t>(RarityForRoll(roll))];
        if (!list.empty()) {
            b.RandomObject = Random::Range(0, static_cast<int>(list.size()));
            view.objectToSpawn = list[static_cast<std::size_t>(b.RandomObject)];
        }
    }
    // Otherwise the biome's previous choice of this category stands.
}

// Takes a node from the pool, sets it at ground height under the spawner and configures it for the
// members that PlaceMember adds next.
void PlaceNode(VornSystem& v, const VornObject& k, glm::vec3 p) {
    const TerrainInfo& probe = *v.m_TerrainInfo;
    engine::GameObject& node =
        VornPool::Spawn(*v.SpawnNode, v.transform().position(), glm::quat(1, 0, 0, 0));
    node.SetName("Vorn Spawn Node");
    v.CurrentNode = engine::Ref<engine::GameObject>(node);
    float h = p.y;
    // Mesh ground uses the height the probe has just found, while a height map is sampled at the
    // point itself. With neither at hand the point's own y stays.
    if (v.TerrainType == TerrainTypeEnum::MeshTerrain) {
        h = probe.height + k.SpawnYOffset;
    } else if (probe.terrain) {
        h = probe.terrain->SampleHeight(p) + k.SpawnYOffset + probe.terrainPos.y;
    }
    node.transform().SetParent(&v.transform());
    node.transform().SetPosition({p.x, h, p.z});
    // Child 0 is the holder built into the node template. A reused node can come back with its
    // holder still shown, so it is switched off until CheckNode finds the player near.
    engine::GameObject& holder = node.transform().GetChild(0).gameObject();
    v.ChildrenHolder = engine::Ref<engine::GameObject>(holder);
    holder.SetActive(false);
    SpawnNode& settings = *node.GetComponent<SpawnNode>();
    settings.UpdateFrequency = v.SpawnNodeUpdateFrequency;
    settings.Player = engine::Ref<engine::GameObject>(v.m_PlayerObject->gameObject());
    settings.ChildrenHolder = v.ChildrenHolder;
    settings.despawnDistance = static_cast<std::int32_t>(v.m_DespawnRadius);
    settings.deactivateDistance = v.SpawnNodeDeactivateDistance;
    settings.UsingObjectPooling = true;
    // Comes last because it starts the check loop, which reads the fields set above.
    settings.Initialize();
}

// Land kinds keep out of the terrain's water; water and air kinds go where their heights put
// them. Ground heights are above the terrain's base, as the probe reads them.
bool UnderWater(const VornSystem& v, const VornObject& k, float groundHeight) {
    const TerrainInfo& probe = *v.m_TerrainInfo;
    if (k.HeightType != VornObject::HeightTypeEnum::Land || !probe.terrainData ||
        v.TerrainType != TerrainTypeEnum::HeightmapTerrain) {
        return false;
    }
    const std::optional<float> water = probe.terrainData->waterLevel();
    return water && groundHeight < *water + v.DryLandMargin;
}

void PlaceMember(VornSystem& v, VornObject& k, const engine::Ref<VornObject>& kind, glm::vec3 p,
                 Category category) {
    const TerrainInfo& probe = *v.m_TerrainInfo;
    const bool heightmap = v.TerrainType == TerrainTypeEnum::HeightmapTerrain;
    const int r = RangeInclusive(k.GroupSpawnRadius / 2, k.GroupSpawnRadius);
    const float a = Random::insideUnitSphere().x;
    const float b = Random::insideUnitSphere().z;
    glm::vec3 at{p.x + a * static_cast<float>(r), 0.0f, p.z + b * static_cast<float>(r)};
    if (heightmap && probe.terrain && UnderWater(v, k, probe.terrain->SampleHeight(at))) {
        return;  // this member would stand in the water
    }

    glm::quat rotation(1, 0, 0, 0);
    if (heightmap && probe.terrainData) {
        const glm::vec3 normal =
            probe.terrainData->GetInterpolatedNormal(probe.normalizedPos.x, probe.normalizedPos.y);
        // The normal's components read as Euler degrees: a tilt of at most about a degree.
        rotation = glm::quat(glm::radians(normal));
    }
    engine::GameObject& member =
        VornPool::Spawn(*k.ObjectToSpawn, {p.x, p.y + k.SpawnYOffset, p.z}, rotation);
    if (heightmap && category != Category::NPC) {
        member.SetActive(false);
    }
    v.m_InstancedObject = engine::Ref<engine::GameObject>(member);
    engine::Transform& t = member.transform();
    t.SetParent(&v.transform());
    t.SetPosition(at);
    member.SetName(k.ObjectName);

    if (!heightmap) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast({at.x, 1000.0f, at.z}, {0, -1, 0}, hit)) {
            v.SpawnedHeight = hit.point.y;
        }
    } else if (probe.terrain) {
        v.SpawnedHeight = probe.terrain->SampleHeight(at) + probe.terrainPos.y;
    }
    at.y = v.SpawnedHeight + k.SpawnYOffset;
    if (k.HeightType != VornObject::HeightTypeEnum::Land) {
        at.y += static_cast<float>(RangeInclusive(k.MinSpawnHeight, k.MaxSpawnHeight));
    }
    t.SetPosition(at);
    // A creature taken from the pool keeps what it had: it starts afresh here.
    if (const auto creature = member.GetComponent<creature_ai::CreatureAI>()) {
        creature->SetHome(at);
        creature->CurrentHealth = creature->stats.health;
    }

    if (v.SpawnType == VornSystem::SpawnTypeEnum::Node) {
        t.SetParent(&v.ChildrenHolder->transform());
        member.SetActive(false);
    } else {
        member.SetActive(true);
    }
    k.CurrentPopulation += 1;
    v.m_CurrentSpawnedObjects += 1;
    v.m_SpawnedObjects.emplace_back(member);
    v.SpawnIDList.push_back(kind->SpawnID);
}

}  // namespace

void Attempt(int i, Category category) {
    VornSystem& v = *VornSystem::Instance;
    VornClass& b = v.Biome[static_cast<std::size_t>(i)];
    CategoryView view = View(b, v.BiomeList[static_cast<std::size_t>(i)], category);
    const glm::vec3 p = v.m_PositionToSpawn;

    ChooseKind(b, view);
    const engine::Ref<VornObject> kind = view.objectToSpawn;
    if (!kind || !kind->ObjectToSpawn) {
        return;
    }
    VornObject& k = *kind;
    v.GroupAmount = k.GroupSpawning == VornObject::YesNoEnum::Yes
                        ? RangeInclusive(k.MinGroupAmount, k.MaxGroupAmount)
                        : 1;
    const float height = v.m_TerrainInfo->height;
    if (height < static_cast<float>(k.MinSpawnElevation) ||
        height > static_cast<float>(k.MaxSpawnElevation) || UnderWater(v, k, height)) {
        return;
    }
    if (v.SpawnType == VornSystem::SpawnTypeEnum::Node && k.CurrentPopulation < k.MaxPopulation) {
        PlaceNode(v, k, p);
    }
    // Each member checks the cap again, so a group stops at it.
    for (int m = 0; m < v.GroupAmount && k.CurrentPopulation < k.MaxPopulation; ++m) {
        PlaceMember(v, k, kind, p, category);
    }
}

}  // namespace spawner_detail
}  // namespace game
