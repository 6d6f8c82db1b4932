#include "game/state/player_data.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/quarantine.h"
#include "game/common/stored_value.h"
#include "game/state/global_value.h"

namespace game {
namespace {

using engine::storage::Json;

// The profile members in file order, up to the skills.
using PlayerField = std::variant<std::string Player::*, int Player::*, float Player::*>;
// Both ReadPlayer and ToJson loop over this table, so a new Player field needs a row here and a
// higher count; without one it is not written and comes back as its default after the next load.
const std::array<std::pair<const char*, PlayerField>, 18> kPlayerFields = {{
    {"name", &Player::name},
    {"playerLevel", &Player::playerLevel},
    {"currentXP", &Player::currentXP},
    {"requiredXP", &Player::requiredXP},
    {"maxHuntAnimal", &Player::maxHuntAnimal},
    {"coinAgainstHealth", &Player::coinAgainstHealth},
    {"currHealthCount", &Player::currHealthCount},
    {"maxHealth", &Player::maxHealth},
    {"coinAgainstDefence", &Player::coinAgainstDefence},
    {"currDefenceCount", &Player::currDefenceCount},
    {"maxDefence", &Player::maxDefence},
    {"coinAgainstAttack", &Player::coinAgainstAttack},
    {"currAttackCount", &Player::currAttackCount},
    {"maxDamage", &Player::maxDamage},
    {"coinAgainstSpeed", &Player::coinAgainstSpeed},
    {"currSpeedCount", &Player::currSpeedCount},
    {"maxMovementSpeed", &Player::maxMovementSpeed},
    {"maxAttackSpeed", &Player::maxAttackSpeed},
}};

// Reads one member into `out`; false (and `out` untouched) when the member is
// present with another type than the field's.
bool Read(const Json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool Read(const Json& value, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer also holds for unsigned values. Read as a
    // signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range check
    // below; here it exceeds 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    // A number written with a fraction, even 5.0, is neither integer kind and is refused rather
    // than rounded.
    return false;
}

// A number beyond the float range would become infinite and then be written
// as null; it counts as the wrong type instead.
bool Read(const Json& value, float& out) {
    // Integers pass too, so a file holding 1 for a float member needs no repair.
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool Read(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

const char* TypeWord(const std::string&) {
    return "a string";
}
const char* TypeWord(int) {
    return "a 32-bit integer";
}
const char* TypeWord(float) {
    return "a 32-bit float";
}
const char* TypeWord(bool) {
    return "true or false";
}

// Reads one member into `out`. A member that is missing, or of another type
// than the field's, leaves `out` at its zero value; either is a repair.
template <class T>
void Take(const Json& object, const char* key, T& out, RepairLog& log,
          const std::string& where = {}) {
    const auto found = object.find(key);
    if (found == object.end()) {
        log.Member(where + key, "is missing; it reads as " + Shown(out));
    } else if (!Read(*found, out)) {
        log.Member(where + key,
                   std::string("is not ") + TypeWord(out) + "; it reads as " + Shown(out));
    }
}

const std::vector<std::string_view>& ProfileMembers() {
    static const std::vector<std::string_view> members = [] {
        std::vector<std::string_view> names;
        for (const auto& field : kPlayerFields) {
            names.push_back(field.first);
        }
        names.push_back("skills");
        return names;
    }();
    return members;
}

// Widening to double is exact, so the cast back in Read yields the same float.
Json Number(float value) {
    return static_cast<double>(value);
}

Json ToJson(const Skill& skill) {
    Json entry = Json::object();
    entry["damagePercent"] = skill.damagePercent;
    entry["coolDownTime"] = Number(skill.coolDownTime);
    entry["unlock"] = skill.unlock;
    return entry;
}

Player ReadPlayer(const Json& object, RepairLog& log) {
    Player player;
    if (!object.is_object()) {
        return player;
    }
    for (const auto& field : kPlayerFields) {
        const char* key = field.first;
        std::visit([&](auto member) { Take(object, key, player.*member, log); }, field.second);
    }
    const auto skills = object.find("skills");
    if (skills == object.end()) {
        log.Member("skills", "is missing; it reads as " + Shown(Json::array()));
    } else if (!skills->is_array()) {
        log.Member("skills", "is not an array; it reads as " + Shown(Json::array()));
    } else {
        for (std::size_t i = 0; i < skills->size(); ++i) {
            const Json& entry = (*skills)[i];
            Skill& skill = player.skills.emplace_back();
            const std::string where = "skills[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                log.Member(where, "is not an object; it reads as " + Shown(ToJson(skill)));
                continue;
            }
            Take(entry, "damagePercent", skill.damagePercent, log, where + ".");
            Take(entry, "coolDownTime", skill.coolDownTime, log, where + ".");
            Take(entry, "unlock", skill.unlock, log, where + ".");
            log.Unknown(entry, {"damagePercent", "coolDownTime", "unlock"}, where + ".");
        }
    }
    log.Unknown(object, ProfileMembers());
    return player;
}

std::string KeepAsideReason(const std::string& label) {
    return label == "before-reset" ? "is replaced by a reset" : "was read with repairs";
}

}  // namespace

std::filesystem::path ProfileFile() {
    return engine::Application::persistentDataPath() + "/saveload.json";
}

Json ToJson(const Player& player) {
    Json object = Json::object();
    for (const auto& field : kPlayerFields) {
        const char* key = field.first;  // not a structured binding: clang 14 cannot capture one
        std::visit(
            [&](auto member) {
                const auto& value = player.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
                    object[key] = Number(value);
                } else {
                    object[key] = value;
                }
            },
            field.second);
    }
    Json skills = Json::array();
    for (const Skill& skill : player.skills) {
        skills.push_back(ToJson(skill));
    }
    object["skills"] = std::move(skills);
    return object;
}

Player PlayerFromJson(const Json& object, std::string_view source, bool* repaired) {
    RepairLog log{std::string(source)};
    Player player = ReadPlayer(object, log);
    if (repaired != nullptr) {
        *repaired = log.repaired();
    }
    return player;
}

void PlayerData::LoadData() {
    const std::filesystem::path file = ProfileFile();
    if (!engine::storage::FileExists(file)) {
        ResetData();
        return;
    }
    std::string error;
    std::optional<Json> profile;
    if (const auto text = engine::storage::ReadFile(file, &error)) {
        profile = engine::storage::ParseJson(*text, &error);
        if (profile && !profile->is_object()) {
            error = "the profile is not a JSON object";
            profile.reset();
        }
    }
    if (!profile) {
        // Has to come before the reset, because ResetData saves to this same path.
        engine::storage::Quarantine(file, error);
        ResetData();
        return;
    }
    bool repaired = false;
    player = PlayerFromJson(*profile, file.string(), &repaired);
    // The copy is taken after repairs, so a repaired record does not by itself count as unsaved;
    // the file keeps its old text until a save.
    stored = player;
    holdsPlayersRecord = true;
    keepAsideAs = repaired ? "before-repair" : "";
}

bool PlayerData::SaveData() {
    const std::filesystem::path file = ProfileFile();
    if (!holdsPlayersRecord && engine::storage::FileExists(file)) {
        engine::Debug::Log(file.string() + " was not loaded in this run; it is kept as it is");
        return true;
    }
    if (!GlobalValue::Flush()) {
        engine::Debug::LogError(file.string() +
                                " is not written while the settings it goes with are unsaved");
        return false;
    }
    const std::string bytes = engine::storage::WritePrettyJson(ToJson(player));
    if (!keepAsideAs.empty()) {
        if (!engine::storage::KeepAsideBeforeReplacing(file, bytes, keepAsideAs,
                                                       KeepAsideReason(keepAsideAs))) {
            return false;
        }
        keepAsideAs.clear();
    }
    if (!engine::storage::WriteFileAtomically(file, bytes)) {
        return false;
    }
    holdsPlayersRecord = true;
    stored = player;
    return true;
}

Json PlayerData::UnsavedMembers() const {
    Json members = ToJson(player);
    if (!holdsPlayersRecord) {
        return members;
    }
    const Json saved = ToJson(stored);
    Json changed = Json::object();
    for (const auto& [key, value] : members.items()) {
        if (saved.at(key) != value) {
            changed[key] = value;
        }
    }
    return changed;
}

bool PlayerData::HasUnsavedChanges() const {
    return holdsPlayersRecord && player != stored;
}

void PlayerData::ReloadData() {
    if (HasUnsavedChanges()) {
        SaveData();
        return;
    }
    LoadData();
}

void PlayerData::ResetData() {
    const int kills = player.maxHuntAnimal;
    std::vector<Skill> skills = std::move(player.skills);
    player = startingPlayer;
    player.maxHuntAnimal = kills;
    player.skills = std::move(skills);
    holdsPlayersRecord = true;
    keepAsideAs = "before-reset";
    SaveData();
}

}  // namespace game
