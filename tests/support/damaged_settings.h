#pragma once
// A settings database with damage that only the full integrity check finds, for the tests of
// what a start does with it.

#include <filesystem>

namespace testing_support {

// Changes the key "TotalCoins" in the index of the preferences table of `database` (as the game
// leaves it, its journal merged) and not in the table, as a bad sector might: every page still
// reads, and quick_check still says "ok". Fails the test when the key is not there.
void DamageSettingsIndex(const std::filesystem::path& database);

}  // namespace testing_support
