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

}  // namespace

std::optional<Json> StoredProfile(const fs::path& dataDir, std::string& fault) {
    const auto text = Bytes(dataDir / kStoredProfile, fault);
    if (!text) {
        return std::nullopt;
    }
    Json profile = Json::parse(*text, nullptr, false);
    if (!profile.is_object()) {
        fault = "torn profile: " + *text;
        return std::nullopt;
    }
    return profile;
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
    Json catalogue = Json::parse(*text, nullptr, false);
    if (!catalogue.is_object()) {
        fault = "torn catalogue: " + *text;
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace testing_support
