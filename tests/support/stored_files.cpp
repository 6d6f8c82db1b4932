#include "tests/support/stored_files.h"

#include "engine/storage/atomic_file.h"
#include "engine/storage/nrbf.h"

namespace testing_support {

namespace fs = std::filesystem;
using engine::storage::Json;

const fs::path kStoredProfile = "saveload.json";
const fs::path kStoredCatalogue = "SaveSystemData/CharactersData/CharactersData+Characters[].data";

namespace {

// The file's bytes; nullopt when it is absent, or when it is there but does not read (`fault`).
std::optional<std::string> Bytes(const fs::path& file, std::string& fault) {
    fault.clear();
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    std::string error;
    auto bytes = engine::storage::ReadFile(file, &error);
    if (!bytes) {
        fault = error;
    }
    return bytes;
}

// The JSON object the text holds; anything else is a torn `what`.
std::optional<Json> ObjectIn(const std::string& text, const char* what, std::string& fault) {
    Json object = Json::parse(text, nullptr, false);
    if (!object.is_object()) {
        fault = std::string("torn ") + what + ": " + text;
        return std::nullopt;
    }
    return object;
}

}  // namespace

std::optional<Json> StoredProfile(const fs::path& dataDir, std::string& fault) {
    const auto text = Bytes(dataDir / kStoredProfile, fault);
    if (!text) {
        return std::nullopt;
    }
    return ObjectIn(*text, "profile", fault);
}

std::optional<Json> StoredCatalogue(const fs::path& dataDir, std::string& fault) {
    const auto bytes = Bytes(dataDir / kStoredCatalogue, fault);
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    const auto text = engine::storage::ReadNrbfString(*bytes, &error);
    if (!text) {
        fault = "torn catalogue: " + error;
        return std::nullopt;
    }
    return ObjectIn(*text, "catalogue", fault);
}

}  // namespace testing_support
