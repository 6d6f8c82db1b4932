#pragma once
// The player profile: everything about the player that is neither currency
// nor campaign progress. It lives in the PlayerData asset for the whole run and
// is stored as pretty-printed JSON in "<data folder>/saveload.json", members
// named and ordered like the Player fields below.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/storage/json.h"

namespace game {

struct Skill {
    int damagePercent = 0;      // configured in the profile asset; stored, read by no behaviour
    float coolDownTime = 0.0f;  // the same
    bool unlock = false;        // bought

    bool operator==(const Skill&) const = default;
};

struct Player {
    std::string name;
    int playerLevel = 0;
    int currentXP = 0;
    int requiredXP = 0;
    int maxHuntAnimal = 0;  // animals this profile has killed
    int coinAgainstHealth = 0;
    int currHealthCount = 0;
    int maxHealth = 0;
    int coinAgainstDefence = 0;
    int currDefenceCount = 0;
    float maxDefence = 0.0f;
    int coinAgainstAttack = 0;
    int currAttackCount = 0;
    int maxDamage = 0;
    int coinAgainstSpeed = 0;
    int currSpeedCount = 0;
    float maxMovementSpeed = 0.0f;
    float maxAttackSpeed = 0.0f;
    std::vector<Skill> skills;

    bool operator==(const Player&) const = default;
};

// The JSON object of the profile file (and of the state dump).
engine::storage::Json ToJson(const Player& player);

// Reads a profile object member by member. A member that is missing or of the
// wrong JSON type (or out of range) leaves its field at the zero value; an
// unknown member is left out. Each is a repair: a warning line names `source`,
// the member and the value used, and *repaired is set.
Player PlayerFromJson(const engine::storage::Json& object, std::string_view source,
                      bool* repaired = nullptr);

// "<data folder>/saveload.json"
std::filesystem::path ProfileFile();

// The profile asset. Components reach it through PlayerDataManager and must go
// through it each time, since LoadData replaces `player` as a whole.
class PlayerData : public engine::Asset {
public:
    Player player;  // the asset's configured record until the first load or reset
    // What a reset starts a profile from: the content's starting profile.
    Player startingPlayer;

    // Reads the profile file into `player`. A missing file resets the profile;
    // so does one that cannot be read or parsed, after it has been moved aside
    // (nothing the player had is deleted). A file read with repairs is kept
    // aside as "saveload.json.before-repair-<UTC time>" before it is first
    // written over.
    void LoadData();
    // Writes `player` to the profile file, replacing it atomically; true once
    // it is there. Until the record has been loaded, reset or saved in this run
    // it is the asset's, and a stored file is left as it is. The file never
    // runs ahead of the settings store: while the store holds writes it cannot
    // commit (the wallets of a payout, say), the file is not written.
    bool SaveData();
    // startingPlayer's values for everything but the kill count and the skills,
    // then SaveData; the file it replaces is kept as
    // "saveload.json.before-reset-<UTC time>".
    void ResetData();

    // The record differs from what this run last loaded or saved: progress
    // made in a mission (experience, level, kills) waits in memory for the
    // next save. False while the record is still the asset's.
    bool HasUnsavedChanges() const;
    // The record is the stored profile (loaded, reset or saved in this run),
    // no longer the asset's.
    bool loaded() const { return holdsPlayersRecord; }
    // The members of the record (as in the file) that differ from what the
    // file holds; every member while the record is still the asset's.
    engine::storage::Json UnsavedMembers() const;
    // LoadData for screens that show the stored profile, without throwing
    // progress away: a record with unsaved changes is saved instead of being
    // replaced by the file (and stays as it is if that save fails).
    void ReloadData();

private:
    bool holdsPlayersRecord = false;
    Player stored;            // the record as the file holds it since the last load or save
    std::string keepAsideAs;  // "before-repair", "before-reset" or none
};

}  // namespace game
