#pragma once
// The campaign: maps, their mission groups, the groups' missions and each
// mission's targets. The content is project data; the progress (three flags
// per map, group and mission) is stored as one record under "SaveMapData".
//
// Invariants every user relies on: each `Id` equals the record's position in
// its parent list, every group has at least one mission, and the shape of the
// tree never changes at run time, so positions in the progress record match
// positions in the lists and pointers into the lists stay valid for the run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/world/mission_world.h"

namespace game {

enum class Mode : int {
    MissionMode = 0,  // each mission has its targets and its rewards
    Survival = 1,     // every kill earns coins until the player's animal dies
};

enum class Animaltype : int {
    Buffalo = 0,
    cheeta = 1,
    Elephant = 2,
    HippoPot = 3,
    Loin = 4,
    Rhinoce = 5,
    Zebra = 6,
    whiteLoin = 7,
    Hyena = 8,
    Griffel = 9,
    Gazele = 10,
};
inline constexpr int kAnimaltypeCount = 11;

// The enumerators' own names, as content files and the state dump write them.
std::string_view ModeName(Mode mode);
std::optional<Mode> ModeFromName(std::string_view name);
std::string_view AnimaltypeName(Animaltype type);
std::optional<Animaltype> AnimaltypeFromName(std::string_view name);

// One target of a mission. Model and picture are asset names.
struct Animals {
    Animaltype type = Animaltype::Buffalo;
    bool iskilled = false;    // in the running mission only; never stored
    std::string animals;      // model template to spawn
    std::string AnimalImage;  // icon in the gameplay HUD
};

struct Missions {
    std::string name;  // "Level <n>" after a reset
    int Id = 0;
    bool unlock = false;
    bool selected = false;
    bool Completed = false;
    std::string missionObjective;
    std::string Description;
    std::vector<Animals> animals;
    int rewardCoins = 0;
    int rewardDiamond = 0;
    int rewardXP = 0;
    MissionWorld world;  // content only, never stored
};

struct MissionGroups {
    std::string name;
    int Id = 0;
    bool unlock = false;
    bool selected = false;
    bool Completed = false;
    Mode modeType = Mode::MissionMode;
    std::vector<Missions> missions;
};

struct Maps {
    std::string name;
    int Id = 0;
    bool unlock = false;
    std::string mapImage;  // picture asset of the map's button
    bool selected = false;
    bool Completed = false;
    std::vector<MissionGroups> missionGroups;
};

// The campaign asset; one instance, shared by reference for the whole run.
class MapsData : public engine::Asset {
public:
    std::vector<Maps> maps;

    // The starting state, in memory only: identifiers renumbered, every flag
    // cleared except the maps' and groups' Completed, missions renamed
    // "Level <n>", then the first map, its first group and that group's first
    // mission unlocked and selected.
    void ResetData();

    // Stores the progress record (all flags) under "SaveMapData" and logs it.
    // `name` is appended to the record's top-level member "Maps"; the game
    // always passes "".
    void SaveGame(std::string_view name);
    // The stored record as it was read, when it had to be read with repairs:
    // the next SaveGame that stores another text first keeps it in the data
    // folder as "SaveMapData.before-repair-<UTC time>.json", once, and stores
    // nothing while that copy cannot be written.
    void KeepAsideBeforeNextSave(std::string record);

private:
    std::string recordBeforeRepair;
};

}  // namespace game
