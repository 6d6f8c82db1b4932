/*
 * Maps a Category to the matching fields of a biome, so callers can loop over kCategories without
 * naming those fields. View gives access that can change the biome, Kinds gives the configured
 * list read-only, and ListName gives the text for warnings. Attempt is declared here for the three
 * public entry points to share.
 */
#pragma once
// The spawner's three categories seen through one shape, so the tick, the
// attempts and the bookkeeping walk them with one piece of code.

#include <array>
#include <cstdint>

#include "game/spawner/vorn_class.h"

namespace game::spawner_detail {

enum class Category { Wildlife, Creatures, NPC };
inline constexpr std::array<Category, 3> kCategories{Category::Wildlife, Category::Creatures,
                                                     Category::NPC};

// Apart from generationType, which is a copy, the members point into the biome, so writing
// objectToSpawn changes the biome itself. A view must not outlive its VornClass and
// SpawnableObjects or be kept across a resize of the vectors that hold them.
struct CategoryView {
    std::int32_t generationType;
    VornObjectList& all;
    std::array<VornObjectList*, 4> byRarity;  // indexed by VornObject::RarityEnum
    engine::Ref<VornObject>& objectToSpawn;
};

inline CategoryView View(VornClass& b, SpawnableObjects& s, Category c) {
    switch (c) {
        case Category::Wildlife:
            // The inner list has to follow the values of RarityEnum, Common = 0 to UltraRare = 3,
            // because callers index it with the enum.
            return {b.WildlifeGenerationType,
                    s.WildlifeObjects,
                    {&b.CommonWildlife, &b.UncommonWildlife, &b.RareWildlife, &b.UltraRareWildlife},
                    b.WildlifeObjectToSpawn};
        case Category::Creatures:
            return {
                b.CreaturesGenerationType,
                s.CreatureObjects,
                {&b.CommonCreatures, &b.UncommonCreatures, &b.RareCreatures, &b.UltraRareCreatures},
                b.CreaturesObjectToSpawn};
        // NPC leaves the switch and is answered by the last return, so there is a result on every
        // path.
        case Category::NPC:
            break;
    }
    return {b.NPCGenerationType,
            s.NPCObjects,
            {&b.CommonNPC, &b.UncommonNPC, &b.RareNPC, &b.UltraRareNPC},
            b.NPCObjectToSpawn};
}

inline const VornObjectList& Kinds(const SpawnableObjects& s, Category c) {
    switch (c) {
        case Category::Wildlife:
            return s.WildlifeObjects;
        case Category::Creatures:
            return s.CreatureObjects;
        case Category::NPC:
            break;
    }
    return s.NPCObjects;
}

inline const char* ListName(Category c) {
    switch (c) {
        case Category::Wildlife:
            return "Wildlife Objects";
        case Category::Creatures:
            return "Creature Objects";
        case Category::NPC:
            break;
    }
    return "NPC Objects";
}

void Attempt(int i, Category category);

}  // namespace game::spawner_detail
