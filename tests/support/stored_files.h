#pragma once
// The player's files under a data folder, read the way a start of the game reads them, for the
// tests that kill the game and look at what it left.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/json.h"

namespace testing_support {

// Relative to the data folder.
extern const std::filesystem::path kStoredProfile;
extern const std::filesystem::path kStoredCatalogue;

// The parsed file, or nullopt: with `fault` empty when the file is absent, or saying why when it
// does not read whole (torn, damaged, unreadable).
std::optional<engine::storage::Json> StoredProfile(const std::filesystem::path& dataDir,
                                                   std::string& fault);
std::optional<engine::storage::Json> StoredCatalogue(const std::filesystem::path& dataDir,
                                                     std::string& fault);

}  // namespace testing_support
