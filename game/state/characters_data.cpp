#include "game/state/characters_data.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "engine/storage/quarantine.h"
#include "game/state/global_value.h"
#include "game/state/stored_value.h"

namespace game {

std::string CatalogueFolder() {
    return engine::Application::persistentDataPath() + "/SaveSystemData/CharactersData/";
}

std::filesystem::path CatalogueFile() {
    return CatalogueFolder() + "CharactersData+Characters[].data";
}

namespace {

using engine::storage::Json;

// The decimal value of a stored identifier; 0 when the text is not a number.
int ParseId(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return 0;
    }
    const auto last = text.find_last_not_of(" \t\r\n") + 1;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    if (*begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

// The catalogue's JSON from the file, or nullopt with *error saying why it
// cannot be used. An empty text is valid and yields a null value; so is any
// JSON text, since one without a "Character" member, an object or not, just
// lists no animals.
std::optional<Json> ReadCatalogue(const std::filesystem::path& file, std::string* error) {
    const auto bytes = engine::storage::ReadFile(file, error);
    if (!bytes) {
        return std::nullopt;
    }
    const auto text = engine::storage::ReadNrbfString(*bytes, error);
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return Json();
    }
    return engine::storage::ParseJson(*text, error);
}

// False when a save of `character` would change what `entry` says: a member
// missing or of another type, an identifier or a flag written another way.
bool ReadsBackUnchanged(const Json& entry, const Characters& character) {
    auto holds = [&](const char* key, const std::string& text) {
        const Json* value = Member(entry, key);
        return value != nullptr && value->is_string() && value->get<std::string>() == text;
    };
    return holds("Name", character.name) && holds("ID", std::to_string(character.Id)) &&
           holds("isLock", character.unlock ? "true" : "false") &&
           holds("isSelected", character.selected ? "true" : "false");
}

}  // namespace

void CharactersData::ResetData() {
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        characters[i].Id = i;
        characters[i].unlock = false;
        characters[i].selected = false;
    }
    if (!characters.empty()) {
        characters.front().unlock = true;
        characters.front().selected = true;
    }
    keepAsideAs = "before-reset";
    SaveCharacterData();
}

bool CharactersData::SaveCharacterData() {
    Json entries = Json::array();
    for (const Characters& character : characters) {
        Json entry = Json::object();
        entry["Name"] = character.name;
        entry["ID"] = std::to_string(character.Id);
        entry["isLock"] = character.unlock ? "true" : "false";
        entry["isSelected"] = character.selected ? "true" : "false";
        entry["Items"] = Json::array();
        entries.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["Character"] = std::move(entries);
    const std::string text = engine::storage::WriteSingleLineJson(root);
    engine::Debug::Log(text);
    if (!GlobalValue::Flush()) {
        engine::Debug::LogError(CatalogueFile().string() +
                                " is not written while the settings it goes with are unsaved");
        return false;
    }
    if (!IsSaveCharacterDataFile()) {
        engine::storage::CreateDirectories(CatalogueFolder());
    }
    const std::string bytes = engine::storage::WriteNrbfString(text);
    if (!keepAsideAs.empty()) {
        const char* reason =
            keepAsideAs == "before-reset" ? "is replaced by a reset" : "was read with repairs";
        if (!engine::storage::KeepAsideBeforeReplacing(CatalogueFile(), bytes, keepAsideAs,
                                                       reason)) {
            return false;
        }
        keepAsideAs.clear();
    }
    return engine::storage::WriteFileAtomically(CatalogueFile(), bytes);
}

void CharactersData::LoadGameData() {
    const std::filesystem::path file = CatalogueFile();
    std::optional<Json> root;
    if (engine::storage::FileExists(file)) {
        std::string error;
        root = ReadCatalogue(file, &error);
        if (!root) {
            engine::storage::Quarantine(file, error);
        }
    }
    if (!root) {
        engine::Debug::Log("File Does not Exist");
        SaveCharacterData();
        return;
    }
    if (root->is_null()) {
        return;
    }
    const Json* stored = Member(*root, "Character");
    if (stored == nullptr || !stored->is_array()) {
        return;
    }
    if (stored->size() > characters.size()) {
        engine::Debug::LogWarning(file.string() + ": the file lists " +
                                  std::to_string(stored->size()) + " animals, the catalogue " +
                                  std::to_string(characters.size()) +
                                  "; the extra entries are ignored");
    }
    const std::size_t count = std::min(stored->size(), characters.size());
    bool repaired = stored->size() > characters.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Json& entry = (*stored)[i];
        Characters& character = characters[i];
        character.name = ValueText(Member(entry, "Name"));
        character.Id = ParseId(ValueText(Member(entry, "ID")));
        character.unlock = ReadFlag(Member(entry, "isLock"));
        character.selected = ReadFlag(Member(entry, "isSelected"));
        repaired = repaired || !ReadsBackUnchanged(entry, character);
    }
    keepAsideAs = repaired ? "before-repair" : "";
}

bool CharactersData::IsSaveCharacterDataFile() const {
    return engine::storage::DirectoryExists(CatalogueFolder());
}

void CharactersData::LoadData(int /*index*/) {
    LoadGameData();
}

bool CharactersData::SaveData() {
    return SaveCharacterData();
}

}  // namespace game
