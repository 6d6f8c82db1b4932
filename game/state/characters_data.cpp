#include "game/state/characters_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "engine/storage/quarantine.h"
#include "game/common/stored_value.h"
#include "game/state/global_value.h"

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
    // Blanks are cut first because from_chars skips no leading whitespace and the parse must end
    // exactly at the last character: " 12 " gives 12.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return 0;
    }
    const auto last = text.find_last_not_of(" \t\r\n") + 1;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    // from_chars accepts a minus sign but not a plus, so "+7" is read from the 7 on.
    if (*begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Text left over or a value too big for int also gives 0: "12a" stops at the a, short of the
    // end.
    return error == std::errc() && stop == end ? value : 0;
}

// The catalogue's JSON from the file, or nullopt with *error saying why it
// cannot be used. An empty text is valid and yields a null value; so is any
// JSON text, since one without a "Character" list (an object or not) is read
// with repairs, leaving every animal as it is.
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

// A member that the next save would write otherwise than the file has it
// (missing, of another type, or as another text) is a repair.
void CheckText(const Json& entry, const char* key, const std::string& written,
               const std::string& where, RepairLog& log) {
    const Json* value = Member(entry, key);
    const std::string used = "; it reads as " + Shown(written);
    if (value == nullptr) {
        log.Member(where + key, "is missing" + used);
    } else if (!value->is_string()) {
        log.Member(where + key, "is not a string" + used);
    } else if (value->get<std::string>() != written) {
        log.Member(where + key, "is " + Shown(*value) + used);
    }
}

// The game keeps no items: anything but an empty list is dropped by the next save.
void CheckItems(const Json& entry, const std::string& where, RepairLog& log) {
    const Json* items = Member(entry, "Items");
    const std::string used = "; it reads as " + Shown(Json::array());
    if (items == nullptr) {
        log.Member(where + "Items", "is missing" + used);
    } else if (!items->is_array()) {
        log.Member(where + "Items", "is not an array" + used);
    } else if (!items->empty()) {
        log.Member(where + "Items", "is not empty" + used);
    }
}

bool NamesTheList(std::string_view key) {
    constexpr std::string_view kList = "character";
    return std::equal(key.begin(), key.end(), kList.begin(), kList.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// The stored animal list: "Character", or else a member whose name differs
// from it only in letter case (an edited file), so that a slip of the key
// does not cost the player every animal. nullptr when there is none; the
// animals then keep their flags. *key is the member's name.
const Json* StoredList(const Json& root, std::string* key, RepairLog& log) {
    if (!root.is_object()) {
        log.Warn("the catalogue is not a JSON object; every animal keeps its flags");
        return nullptr;
    }
    const Json* list = Member(root, "Character");
    if (list == nullptr || !list->is_array()) {
        list = nullptr;
        for (const auto& [name, value] : root.items()) {
            if (NamesTheList(name) && value.is_array()) {
                list = &value;
                break;
            }
        }
    }
    bool named = false;
    for (const auto& [name, value] : root.items()) {
        if (&value == list) {
            *key = name;
            if (name != "Character") {
                log.Member(name, "is misspelt; it is read as \"Character\"");
            }
        } else if (NamesTheList(name)) {
            named = true;
            log.Member(name, list != nullptr ? "is not an array; it is dropped"
                                             : "is not an array; every animal keeps its flags");
        } else {
            log.Member(name, "is unknown; it is dropped");
        }
    }
    if (list == nullptr && !named) {
        log.Member("Character", "is missing; every animal keeps its flags");
    }
    return list;
}

// One stored entry onto its animal. An entry that is not an object tells
// nothing about the animal, which keeps what it has.
void ReadEntry(const Json& entry, const std::string& path, Characters& character, RepairLog& log) {
    if (!entry.is_object()) {
        log.Member(path, "is not an object; the animal keeps its flags");
        return;
    }
    const std::string where = path + ".";
    character.name = ValueText(Member(entry, "Name"));
    character.Id = ParseId(ValueText(Member(entry, "ID")));
    character.unlock = ReadFlag(Member(entry, "isLock"));
    character.selected = ReadFlag(Member(entry, "isSelected"));
    CheckText(entry, "Name", character.name, where, log);
    CheckText(entry, "ID", std::to_string(character.Id), where, log);
    CheckText(entry, "isLock", character.unlock ? "true" : "false", where, log);
    CheckText(entry, "isSelected", character.selected ? "true" : "false", where, log);
    CheckItems(entry, where, log);
    log.Unknown(entry, {"Name", "ID", "isLock", "isSelected", "Items"}, where);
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
    // Set before the save, which takes the file suffix and the logged reason from it; it replaces
    // a "before-repair" label still waiting.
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
    RepairLog log(file.string());
    std::string key;
    const Json* stored = StoredList(*root, &key, log);
    if (stored != nullptr) {
        if (stored->size() > characters.size()) {
            log.Warn("the file lists " + std::to_string(stored->size()) +
                     " animals, the catalogue " + std::to_string(characters.size()) +
                     "; the extra entries are ignored");
        }
        // A shorter list is a file from a version with fewer animals: the
        // others keep their flags, and nothing of the file is lost.
        const std::size_t count = std::min(stored->size(), characters.size());
        for (std::size_t i = 0; i < count; ++i) {
            ReadEntry((*stored)[i], key + "[" + std::to_string(i) + "]", characters[i], log);
        }
    }
    keepAsideAs = log.repaired() ? "before-repair" : "";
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
