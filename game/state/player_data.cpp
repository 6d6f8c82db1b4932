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

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/quarantine.h"
#include "game/state/global_value.h"

namespace game {
namespace {

using engine::storage::Json;

// The profile members in file order, up to the skills.
using PlayerField = std::variant<std::string Player::*, int Player::*, float Player::*>;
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
    return false;
}

// A number beyond the float range would become infinite and then be written
// as null; it counts as the wrong type instead.
bool Read(const Json& value, float& out) {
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
    return "a number";
}
const char* TypeWord(bool) {
    return "true or false";
}

class MemberReader {
public:
    explicit MemberReader(std::string_view source) : m_source(source) {}

    template <class T>
    void Take(const Json& object, const char* key, T& out, const std::string& where = {}) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return;
        }
        if (!Read(*found, out)) {
            Warn("member \"" + where + key + "\" is not " + TypeWord(out) +
                 "; it counts as missing");
        }
    }

    void Warn(const std::string& text) {
        repaired = true;
        engine::Debug::LogWarning(std::string(m_source) + ": " + text);
    }

    bool repaired = false;

private:
    std::string_view m_source;
};

Json Number(float value) {
    return static_cast<double>(value);
}

Player ReadPlayer(const Json& object, MemberReader& reader) {
    Player player;
    if (!object.is_object()) {
        return player;
    }
    for (const auto& field : kPlayerFields) {
        const char* key = field.first;
        std::visit([&](auto member) { reader.Take(object, key, player.*member); }, field.second);
    }
    const auto skills = object.find("skills");
    if (skills == object.end()) {
        return player;
    }
    if (!skills->is_array()) {
        reader.Warn("member \"skills\" is not an array; it counts as missing");
        return player;
    }
    for (std::size_t i = 0; i < skills->size(); ++i) {
        const Json& entry = (*skills)[i];
        Skill& skill = player.skills.emplace_back();
        const std::string where = "skills[" + std::to_string(i) + "].";
        if (!entry.is_object()) {
            reader.Warn("member \"skills[" + std::to_string(i) +
                        "]\" is not an object; it counts as missing");
            continue;
        }
        reader.Take(entry, "damagePercent", skill.damagePercent, where);
        reader.Take(entry, "coolDownTime", skill.coolDownTime, where);
        reader.Take(entry, "unlock", skill.unlock, where);
    }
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
        Json entry = Json::object();
        entry["damagePercent"] = skill.damagePercent;
        entry["coolDownTime"] = Number(skill.coolDownTime);
        entry["unlock"] = skill.unlock;
        skills.push_back(std::move(entry));
    }
    object["skills"] = std::move(skills);
    return object;
}

Player PlayerFromJson(const Json& object, std::string_view source, bool* repaired) {
    MemberReader reader(source);
    Player player = ReadPlayer(object, reader);
    if (repaired != nullptr) {
        *repaired = reader.repaired;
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
        engine::storage::Quarantine(file, error);
        ResetData();
        return;
    }
    bool repaired = false;
    player = PlayerFromJson(*profile, file.string(), &repaired);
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
    player.name = "Player1213";
    player.playerLevel = 1;
    player.currentXP = 0;
    player.requiredXP = 400;
    player.coinAgainstHealth = 20;
    player.currHealthCount = 1;
    player.maxHealth = 100;
    player.coinAgainstDefence = 20;
    player.currDefenceCount = 1;
    player.maxDefence = 0.1f;
    player.coinAgainstAttack = 20;
    player.currAttackCount = 1;
    player.maxDamage = 5;
    player.coinAgainstSpeed = 20;
    player.currSpeedCount = 1;
    player.maxMovementSpeed = 0.1f;
    player.maxAttackSpeed = 0.2f;
    holdsPlayersRecord = true;
    keepAsideAs = "before-reset";
    SaveData();
}

}  // namespace game
