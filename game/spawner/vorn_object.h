#pragma once
// One spawnable kind of ambient life: what is spawned, where it may stand and
// how many may live at once. A data asset shared by every biome that lists it;
// CurrentPopulation is live state counted by the spawner (zeroed when a
// spawner starts and when the application quits).

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

class VornObject : public engine::Asset {
public:
    enum class RarityEnum : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, UltraRare = 3 };
    enum class HeightTypeEnum : std::int32_t { Land = 1, Air = 2, Water = 3 };
    enum class YesNoEnum : std::int32_t { Yes = 0, No = 1 };

    VornObject() : engine::Asset("New Object") {}

    std::string ObjectName = "New Object";          // every spawned instance is renamed to it
    std::string VornObjectIcon;                     // picture; the radar marker of the kind
    engine::Ref<engine::GameObject> ObjectToSpawn;  // a template
    std::string SpawnID;                            // names the kind in the spawner's bookkeeping
    float SpawnYOffset = 0.0f;
    std::int32_t MinSpawnHeight = 0;  // extra height above ground for Air and Water, inclusive
    std::int32_t MaxSpawnHeight = 1;
    std::int32_t GroupSpawnRadius = 50;  // members land between half this and this far out
    std::int32_t MinGroupAmount = 1;     // inclusive
    std::int32_t MaxGroupAmount = 3;
    std::int32_t CurrentPopulation = 0;
    std::int32_t MaxPopulation = 5;
    std::int32_t MinSpawnElevation = 0;  // ground heights allowed, inclusive
    std::int32_t MaxSpawnElevation = 1000;
    YesNoEnum GroupSpawning = YesNoEnum::No;
    YesNoEnum UseVornObjectIcon = YesNoEnum::No;
    RarityEnum Rarity = RarityEnum::Common;
    HeightTypeEnum HeightType = HeightTypeEnum::Land;
};

}  // namespace game
