#pragma once
// One biome of the spawner: the ground textures it owns and, per category
// (wildlife, creatures, people), the odds of the category, how a kind is
// picked, and the kinds sorted by rarity. Biome i of a spawner is
// VornSystem::Biome[i] together with VornSystem::BiomeList[i].

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/spawner/vorn_object.h"

namespace game {

using VornObjectList = std::vector<engine::Ref<VornObject>>;

// The kinds of a biome as configured; an empty Ref is a missing slot.
struct SpawnableObjects {
    VornObjectList WildlifeObjects;
    VornObjectList CreatureObjects;
    VornObjectList NPCObjects;
};

struct VornClass {
    std::string CategoryName = "New Biome";
    std::vector<std::string> TerrainTextures;  // terrain layer names

    std::int32_t WildlifeOdds = 75;
    VornObjectList CommonWildlife, UncommonWildlife, RareWildlife, UltraRareWildlife;
    std::vector<std::string> WildlifeSpawnId;
    std::int32_t WildlifeGenerationType = 1;        // 0: any kind alike, 1: by rarity
    engine::Ref<VornObject> WildlifeObjectToSpawn;  // kept between attempts

    std::int32_t CreaturesOdds = 20;
    VornObjectList CommonCreatures, UncommonCreatures, RareCreatures, UltraRareCreatures;
    std::vector<std::string> CreaturesSpawnId;
    std::int32_t CreaturesGenerationType = 1;
    engine::Ref<VornObject> CreaturesObjectToSpawn;

    std::int32_t NPCOdds = 5;
    VornObjectList CommonNPC, UncommonNPC, RareNPC, UltraRareNPC;
    std::vector<std::string> NPCSpawnId;
    std::int32_t NPCGenerationType = 1;
    engine::Ref<VornObject> NPCObjectToSpawn;

    std::int32_t RandomObject = 0;  // the index drawn last in the chosen list
};

}  // namespace game
